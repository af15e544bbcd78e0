<?xml version="1.0" encoding="UTF-8"?>
<Root date="2024_01_31_13:05:09" id="abc" paramsRecordingVersion="1.000">
    <Parameter paramID="AB" paramValue="1"/>
    <Parameter paramID="Ab2" paramValue="&lt;&amp;&quot;&#10;&gt;"/>
    <Parameter paramID="a_b" paramValue=""/>
</Root>
