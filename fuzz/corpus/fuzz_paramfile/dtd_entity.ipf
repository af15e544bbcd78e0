<!DOCTYPE Root [<!ENTITY e "v&#38;w">]>
<Root date=""><!-- c --><Parameter paramID="e" paramValue="&e;"/><Parameter/></Root>
