/*
 * Drives the onvif client against a local responder that is told to misbehave, and checks what the
 * client returns, what it leaves in its members and what it writes to the debug output. The first
 * test crosses the four operations with eight faults through failsCleanly(). The second sends
 * deeply nested reply bodies, where two of the operations still report success but without the
 * values. Rows carry the operation as an int that is cast back to OnvifOperation and also indexes
 * the prefix table, so the enum order and the table must agree.
 */
#include "onvif.h"
#include "onviftestsupport.h"
#include "testregistry.h"

#include <QtTest>

using namespace onviftest;

namespace {

// Indexed by the integer value of OnvifOperation, so the order must follow the enum: device
// information at 2 comes before the stream address at 3, although the search dialog asks for them
// the other way round.
const char *const prefixes[] = {"errorReplyGetSystemDateTime:", "errorReplyGetProfiles:",
                                "errorReplyGetDeviceInformation:", "errorReplyGetStreamUri:"};

// Calls one operation on a client whose members hold marks, and tells
// whether it gave its failure result with the marks left as they were.
bool failsCleanly(OnvifOperation operation, const QString &url, int waitMs)
{
    // The marks are values a successful reply would hardly produce, so a failed call that still
    // writes to a member shows up as a lost 777 or "kept".
    onvif client;
    client.waitMs = waitMs;
    client.clockOffsetMs = 777;
    client.profileToken = QStringLiteral("kept");
    switch (operation) {
    case OnvifOperation::GetSystemDateAndTime:
        return !client.getSystemDateAndTime(url) && client.clockOffsetMs == 777;
    case OnvifOperation::GetProfiles:
        return !client.getProfiles(url, user, password) && client.profileToken == QLatin1String("kept");
    case OnvifOperation::GetDeviceInformation: {
        // The outputs follow a different rule from the members: they start as "x" and must come
        // back empty, so a caller that ignores the result cannot mistake old text for a reply.
        QString out[5] = {"x", "x", "x", "x", "x"};
        const bool ok = client.getDeviceInformation(url, user, password, &out[0], &out[1], &out[2], &out[3], &out[4]);
        for (const QString &o : out) {
            if (!o.isEmpty())
                return false;
        }
        return !ok;
    }
    case OnvifOperation::GetStreamUri:
        return client.getStreamUri(url, user, password).isEmpty();
    case OnvifOperation::Unknown:
        break;
    }
    // Reached for Unknown, so a row with an operation that has no case fails the test instead of
    // passing unnoticed.
    return false;
}

} // namespace

class TestOnvifFailures : public QObject
{
    Q_OBJECT
private slots:
    void failure_data();
    void failure();
    void deeplyNestedBody_data();
    void deeplyNestedBody();
};

void TestOnvifFailures::failure_data()
{
    // Enums travel as int because QTest columns need types known to the meta-type system.
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("fault"); // -1: nothing listens
    QTest::addColumn<bool>("debugLine");

    // The line column says whether the failure must write a debug line. The stalls and the empty
    // body must fail without writing anything, while the other faults must name the operation.
    const struct {
        const char *name;
        int fault;
        bool line;
    } faults[] = {
        {"refused", -1, true},
        {"401", int(OnvifFault::Unauthorized), true},
        {"500 with a SOAP fault", int(OnvifFault::ServerFault), true},
        {"connection closed", int(OnvifFault::CloseConnection), true},
        {"silent", int(OnvifFault::Silence), false},
        {"part of a body, then a stall", int(OnvifFault::PartialThenStall), false},
        {"body over the bound", int(OnvifFault::OversizeBody), true},
        {"empty body", int(OnvifFault::EmptyBody), false},
    };
    const struct {
        const char *name;
        OnvifOperation operation;
    } operations[] = {
        {"GetSystemDateAndTime", OnvifOperation::GetSystemDateAndTime},
        {"GetProfiles", OnvifOperation::GetProfiles},
        {"GetDeviceInformation", OnvifOperation::GetDeviceInformation},
        {"GetStreamUri", OnvifOperation::GetStreamUri},
    };
    // Four operations times eight faults give 32 rows, named for example "GetProfiles 401".
    for (const auto &o : operations) {
        for (const auto &f : faults)
            QTest::addRow("%s %s", o.name, f.name) << int(o.operation) << f.fault << f.line;
    }
}

void TestOnvifFailures::failure()
{
    QFETCH(int, operation);
    QFETCH(int, fault);
    QFETCH(bool, debugLine);

    auto responder = startResponder();
    QString url = responder->url();
    // The value -1 is no OnvifFault and is never cast to one; the address is pointed at a closed
    // port instead, and the responder stays unused.
    if (fault < 0)
        url = QStringLiteral("http://127.0.0.1:%1/onvif/services").arg(closedPort());
    else
        responder->state().setFault(OnvifOperation(operation), OnvifFault(fault));

    DebugLines lines;
    // The wait of 300 ms bounds the silent and stalled rows, which have no reply to end them.
    QVERIFY(failsCleanly(OnvifOperation(operation), url, 300));
    const QString prefix = QLatin1String(prefixes[operation]);
    if (debugLine) {
        // On failure the collected lines are printed, since the bare result would not tell what
        // was written instead.
        QVERIFY2(lines.anyStartsWith(prefix), qPrintable(lines.all().join('\n')));
    } else {
        // Stricter than looking for a missing prefix: no captured line at all is accepted here.
        QCOMPARE(lines.all(), QStringList());
    }
    // For these two replies the word "Fault" must not turn up in the debug output, so the reply
    // body may not be copied into it.
    if (fault == int(OnvifFault::Unauthorized) || fault == int(OnvifFault::ServerFault))
        QVERIFY(!lines.all().join('\n').contains(QLatin1String("Fault")));
}

void TestOnvifFailures::deeplyNestedBody_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("behindEntity");
    // Operations 0 to 3 are the four entries of prefixes; Unknown is left out because it has no
    // prefix.
    for (int op = 0; op < 4; ++op) {
        QTest::addRow("%s plain", prefixes[op]) << op << false;
        QTest::addRow("%s behind an undeclared entity", prefixes[op]) << op << true;
    }
}

void TestOnvifFailures::deeplyNestedBody()
{
    QFETCH(int, operation);
    QFETCH(bool, behindEntity);
    auto responder = startResponder();
    responder->state().setFault(OnvifOperation(operation),
                                behindEntity ? OnvifFault::DeepNestingBehindEntity : OnvifFault::DeepNesting);
    onvif client;
    // Starts away from zero, so that the 0 expected below proves the call reset the offset.
    client.clockOffsetMs = 777;
    const QString url = responder->url();
    QString out[5];
    switch (OnvifOperation(operation)) {
    case OnvifOperation::GetSystemDateAndTime:
        // Counted as a reply without the clock.
        QVERIFY(client.getSystemDateAndTime(url));
        QCOMPARE(client.clockOffsetMs, qint64(0));
        break;
    case OnvifOperation::GetProfiles:
        // Without a readable profile there is no token to go on with, so this operation reports
        // failure where the clock and device calls report success.
        QVERIFY(!client.getProfiles(url, user, password));
        break;
    case OnvifOperation::GetDeviceInformation:
        // The reply counts as received although its fields cannot be read, so success and an empty
        // first output go together.
        QVERIFY(client.getDeviceInformation(url, user, password, &out[0], &out[1], &out[2], &out[3], &out[4]));
        QCOMPARE(out[0], QString());
        break;
    case OnvifOperation::GetStreamUri:
        QCOMPARE(client.getStreamUri(url, user, password), QString());
        break;
    case OnvifOperation::Unknown:
        break;
    }
}

ORQ_REGISTER_TEST(TestOnvifFailures)
#include "test_onvif_failures.moc"
