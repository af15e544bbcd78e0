/*
 * Runs whole exchanges over a pseudo-terminal: the code under test writes a request, and PtyPeer,
 * told beforehand what to expect, plays the sensor and answers. QtTest calls init and cleanup
 * around each test and each data row, so every one starts with a freshly opened port. The reply
 * message sensorReply and the poll budget are globals shared with the library, which is why tests
 * fill them with known values and cleanup resets the budget.
 */
#include "ptypeer.h"
#include "serialtestsupport.h"
#include "testregistry.h"

#include <QtTest>
#include <cstring>

namespace {

constexpr quint8 PEER_COM = 7;
constexpr uint16_kt IDENTIFY = 0x01D2;
// Enough for a reply in pieces; rows that must time out finish quickly.
constexpr int SHORT_BUDGET = 40;

// Spelled out as bytes and not built with sensorFrame, so the request on the wire is compared with
// something independent of the frame helper.
const QByteArray identifyRequest = QByteArray::fromHex("68 00000000 00000000 68 00 d2 01 a3 16");

// Takes the frame by value, so the caller's good frame stays intact for the next row. The checksum
// is not recalculated.
QByteArray withLengths(QByteArray frame, quint32 first, quint32 second)
{
    for (int i = 0; i < 4; ++i) {
        frame[1 + i] = char(first >> (8 * i));
        frame[5 + i] = char(second >> (8 * i));
    }
    return frame;
}

// A negative position counts from the end: -1 is the stop byte, -2 the checksum. In a 77-byte
// frame, -2 becomes offset 75.
QByteArray withByte(QByteArray frame, int at, char value)
{
    frame[at < 0 ? frame.size() + at : at] = value;
    return frame;
}

} // namespace

class SensorTransactionTest : public QObject
{
    Q_OBJECT
    PtyPeer *peer = nullptr;

    ORQ7318_Result_kt identify()
    {
        return sensorTransaction(sensorCommandWord(0, IDENTIFY), nullptr, 0, 0, &sensorReply);
    }

private slots:
    void init()
    {
        // The peer provides the port, so it has to exist before Init opens it; cleanup goes the
        // other way and closes the port before deleting the peer.
        peer = new PtyPeer(PEER_COM);
        QVERIFY(peer->isValid());
        QCOMPARE(ORQ7318_Init(PEER_COM, 1250000), ORQ7318_OK);
    }
    void cleanup()
    {
        // The budget outlives a test, and a leftover of 40 could make a later reply in pieces time
        // out.
        sensorSetPollBudget(SENSOR_DEFAULT_POLL_BUDGET);
        ORQ7318_deInit();
        delete peer;
        peer = nullptr;
    }

    void replies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("pieceSize");
        QTest::addColumn<int>("budget");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("replyLength");

        const QByteArray payload(62, 'i');
        const QByteArray good = sensorFrame(IDENTIFY, payload);
        const int b = SENSOR_DEFAULT_POLL_BUDGET;
        // A piece size of 0 sends the reply unsplit, and a reply length of -1 means that the
        // length is not checked.
        QTest::newRow("echo") << good << 0 << b << 0 << 62;
        QTest::newRow("1-byte pieces") << good << 1 << b << 0 << 62;
        QTest::newRow("trailing bytes") << good + "trail" << 0 << b << 0 << 62;
        // The frame is complete, so the decoder refuses it at once with 275. Replies that do not
        // pass as a complete frame use up the poll budget and end in 260, which is why those rows
        // have the short one.
        QTest::newRow("bad checksum") << withByte(good, -2, char(good.at(good.size() - 2) ^ 1)) << 0 << b << 275 << -1;
        QTest::newRow("bad second start") << withByte(good, 9, 0) << 0 << b << 275 << -1;
        QTest::newRow("unequal lengths") << withLengths(good, 62, 61) << 0 << SHORT_BUDGET << 260 << -1;
        QTest::newRow("bad stop byte") << withByte(good, -1, 0x17) << 0 << SHORT_BUDGET << 260 << -1;
        QTest::newRow("no frame start") << QByteArray(40, 'g') << 0 << SHORT_BUDGET << 260 << -1;
        QTest::newRow("huge length") << withLengths(good, 0xFFFFFFF4u, 0xFFFFFFF4u) << 0 << SHORT_BUDGET << 260 << -1;
        QTest::newRow("silence") << QByteArray() << 0 << SHORT_BUDGET << 260 << -1;
        // The reply is sound but repeats another command. It has been decoded by then, so the
        // length is 62 despite the error; 277 reports a differing low byte, 278 the high byte.
        QTest::newRow("wrong echo low") << sensorFrame(0x01D4, payload) << 0 << b << 277 << 62;
        QTest::newRow("wrong echo high") << sensorFrame(0x02D2, payload) << 0 << b << 278 << 62;
        // Command 0x00FD carries a four-byte code, low byte first, that becomes the result itself:
        // 05 00 00 00 gives 5, and fe ff ff ff in the row further down gives -2.
        QTest::newRow("error reply") << sensorFrame(0x00FD, QByteArray::fromHex("05000000")) << 0 << b << 5 << 4;
        // Code 0 gives the same result as success; only the reply length of 4 shows that it was an
        // error reply.
        QTest::newRow("error reply code 0") << sensorFrame(0x00FD, QByteArray::fromHex("00000000")) << 0 << b << 0 << 4;
        QTest::newRow("error reply negative code")
            << sensorFrame(0x00FD, QByteArray::fromHex("feffffff")) << 0 << b << -2 << 4;
        QTest::newRow("error reply high byte") << sensorFrame(0x01FD, QByteArray::fromHex("05000000")) << 0 << b << 282 << 4;
        // Two bytes are too few for a code. Read together with the stale 0x07 bytes they would
        // give 0x07070005 in place of 275.
        QTest::newRow("error reply without code") << sensorFrame(0x00FD, QByteArray::fromHex("0500")) << 0 << b << 275 << 2;
        QTest::newRow("over 4111 bytes at once") << QByteArray(5000, '\x68') << 0 << SHORT_BUDGET << 267 << -1;
    }
    void replies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, pieceSize);
        QFETCH(int, budget);
        QFETCH(int, result);
        QFETCH(int, replyLength);
        sensorSetPollBudget(budget);
        // Stale payload that a short error reply must not be read from.
        std::memset(sensorReply.payload, 0x07, SENSOR_PAYLOAD_SIZE);
        // No row expects 999, so a length that was not updated cannot pass.
        sensorReply.length = 999;
        // Without an expectation the peer stays silent, which is what the row "silence" needs.
        if (!reply.isEmpty())
            peer->expect(identifyRequest, reply, pieceSize);

        QCOMPARE(identify(), result);
        // Holds for failed replies too: the request went out exactly once and was not repeated.
        QCOMPARE(peer->received(), identifyRequest);
        if (replyLength >= 0)
            QCOMPARE(int(sensorReply.length), replyLength);
    }

    void requestCarriesPayload()
    {
        const QByteArray payload = QByteArray::fromHex("d0121300");
        const QByteArray request = sensorFrame(0x15D5, payload);
        peer->expect(request, sensorFrame(0x15D5, QByteArray()));
        QCOMPARE(sensorTransaction(sensorCommandWord(0, 0x15D5), reinterpret_cast<const uint8_kt *>(payload.constData()),
                                   4, 4, &sensorReply),
                 ORQ7318_OK);
        QCOMPARE(peer->received(), request);
        // The sizes 3 and 4 do not go together, unlike the 4 and 4 above, and the call ends with
        // the encode error.
        QCOMPARE(sensorTransaction(sensorCommandWord(0, 0x15D5), reinterpret_cast<const uint8_kt *>(payload.constData()),
                                   3, 4, &sensorReply),
                 ORQ7318_ERR_ENCODE);
    }

    // Before Init the reply has no buffer: every reply fails to decode.
    void unboundReplyFailsToDecode()
    {
        const sensorMessage_t bound = sensorReply;
        sensorReply = {0, 0, nullptr, 0, 0};
        peer->expect(identifyRequest, sensorFrame(IDENTIFY, QByteArray(62, 'i')));
        const ORQ7318_Result_kt result = identify();
        // Put back before the comparison, because a failing QCOMPARE returns at once and would
        // leave the global without its buffer.
        sensorReply = bound;
        QCOMPARE(result, ORQ7318_ERR_MALFORMED);
    }

    void commandsOnClosedPortFailAtWrite()
    {
        ORQ7318_deInit();
        QCOMPARE(identify(), ORQ7318_ERR_NO_PORT);
        // Closing a port that is already closed succeeds, so cleanup may call deInit once more.
        QCOMPARE(ORQ7318_deInit(), ORQ7318_OK);
    }

    void initRefusesBadRates_data()
    {
        QTest::addColumn<uint>("rate");
        QTest::newRow("zero") << 0u;
        // 0x80000000 is 2147483648, one more than a signed 32-bit value can hold.
        QTest::newRow("beyond int32") << 0x80000000u;
    }
    void initRefusesBadRates()
    {
        QFETCH(uint, rate);
        QCOMPARE(ORQ7318_Init(PEER_COM, rate), ORQ7318_ERR_BAUDRATE);
        // The port opened by init is no longer usable after the refused call. The command fails
        // with the write error, not with ORQ7318_ERR_NO_PORT as it does after deInit.
        QCOMPARE(identify(), ORQ7318_ERR_WRITE);
    }

    void bulkReadCollectsPieces()
    {
        // In pieces of 700 the 3100 bytes arrive as four full pieces and one of 300. The different
        // last 100 bytes make a lost or misplaced tail show up in the comparison.
        const QByteArray data = QByteArray(3000, 'b') + QByteArray(100, 'e');
        peer->expect("go", data, 700);
        QCOMPARE(sensorWriteRaw(reinterpret_cast<const uint8_kt *>("go"), 2), ORQ7318_OK);
        QByteArray buffer(int(data.size()), '\0');
        // A bulk read has no frame to mark its end; it collects until the requested number of
        // bytes is there.
        QCOMPARE(sensorReadBulk(reinterpret_cast<uint8_kt *>(buffer.data()), uint32_kt(buffer.size())), ORQ7318_OK);
        QCOMPARE(buffer, data);
    }

    void pollBudgetAtLeastOne()
    {
        // 0 is raised to 1, so the transaction still polls once and then reports a timeout, as the
        // peer has nothing to answer.
        sensorSetPollBudget(0);
        QCOMPARE(sensorPollBudget, 1);
        QCOMPARE(identify(), ORQ7318_ERR_TIMEOUT);
    }
};

ORQ_REGISTER_TEST(SensorTransactionTest)
#include "test_sensortransaction.moc"
