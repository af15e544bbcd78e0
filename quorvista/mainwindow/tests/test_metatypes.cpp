// Every record type the window registers crosses a real thread in a queued,
// string-connected signal, the way the readers send them.
#include "mainwindowhost.h"
#include "mainwindowtypes.h"
#include "metatypes.h"
#include "targetlist.h"
#include "testregistry.h"

#include <QThread>
#include <QtTest>

// Declares signals alone; moc supplies their bodies. The object is created in the test's thread,
// yet the worker emits on it, so the receiver's thread has to be reached through queued events.
class TypeSender : public QObject
{
    Q_OBJECT
signals:
    void sendUint32(uint32_t value);
    void sendFloat32(float32_kt value);
    void sendTargets(QList<targetList_kt> value);
    void sendTargetBuffer(WQZ_TargetList_t value);
    void sendPointCloud(ORQ7318_PointCloud_kt value);
    void sendIdentification(ORQ7318_Identification_kt value);
    void sendResult(ORQ7318_Result_kt value);
    void sendRangeProfile(ORQ7318_RangeProfile_kt value);
    void sendProduct(OXX_product_defines_t value);
    void sendHeader(recHeader_t value);
    void sendModulation(ORQ7318_ModulationScheme_kt value);
    void sendFilter(ORQ7318_PointCloudFilterParm_kt value);
    void sendInterface(interface_t value);
    void sendBaudrate(ORQ7318_Baudrate_kt value);
};

// Lives in the thread that runs the test, so its slots run when that thread processes events. A
// slot compares its argument with the marker the worker put in and leaves the verdict to note().
class TypeReceiver : public QObject
{
    Q_OBJECT
public:
    QStringList seen;
    // Set before the worker starts; note() reads it to prove that sender and receiver really are
    // in different threads.
    QThread *senderThread = nullptr;
    bool allInOwnThread = true;

public slots:
    // 4000000000 lies above 2147483647, the largest int32_t, so the top bit has to survive the
    // trip.
    void onUint32(uint32_t value) { note("uint32_t", value == 4000000000u); }
    // 1.25 is exact in binary, which makes the plain == reliable.
    void onFloat32(float32_kt value) { note("float32_kt", value == 1.25f); }
    // The size is tested first, so value[1] is not read from a shorter list. The 7 belongs to the
    // second element the worker sends.
    void onTargets(QList<targetList_kt> value) { note("QList<targetList_kt>", value.size() == 2 && value[1].range_m == 7); }
    void onTargetBuffer(WQZ_TargetList_t value)
    {
        // Index 1149 is the last one that a count of 1150 covers, so a copy of just the leading
        // entries would be reported as damaged.
        note("WQZ_TargetList_t", value.ui16_nrOfTargets == 1150 && value.target[1149].field[6] == -3);
    }
    void onPointCloud(ORQ7318_PointCloud_kt value) { note("ORQ7318_PointCloud_kt", value.ui16_nrOfPoints == 100); }
    void onIdentification(ORQ7318_Identification_kt value)
    {
        note("ORQ7318_Identification_kt", value.ui32_productCode == 7318);
    }
    // -257 does not fit in one byte: cut to a signed char it would arrive as -1.
    void onResult(ORQ7318_Result_kt value) { note("ORQ7318_Result_kt", value == -257); }
    void onRangeProfile(ORQ7318_RangeProfile_kt value) { note("ORQ7318_RangeProfile_kt", value.f32_maxDist_m == 9); }
    void onProduct(OXX_product_defines_t value) { note("OXX_product_defines_t", value == OXX_PRODUCT_ORQ7334); }
    // The eight bytes all differ, so a lost half or a swapped order changes the value.
    void onHeader(recHeader_t value) { note("recHeader_t", value.serialNumber == 0x1122334455667788ULL); }
    void onModulation(ORQ7318_ModulationScheme_kt value) { note("ORQ7318_ModulationScheme_kt", value == 3); }
    void onFilter(ORQ7318_PointCloudFilterParm_kt value)
    {
        note("ORQ7318_PointCloudFilterParm_kt", value.si16_velocityMin_mmps == -15280);
    }
    void onInterface(interface_t value) { note("interface_t", value == INTERFACE_ETH); }
    void onBaudrate(ORQ7318_Baudrate_kt value) { note("ORQ7318_Baudrate_kt", value == 1250000); }

private:
    void note(const char *name, bool intact)
    {
        // Once false, the flag stays false, so a single delivery in the wrong thread is still
        // visible after the last signal.
        allInOwnThread = allInOwnThread && QThread::currentThread() == thread() && senderThread != thread();
        // A damaged value is noted under a different text, so the final comparison with the
        // expected names fails and shows which type it was.
        seen << (intact ? QString::fromLatin1(name) : QStringLiteral("damaged ") + QLatin1String(name));
    }
};

class TestMetaTypes : public QObject
{
    Q_OBJECT
private slots:
    void registeredTypesCrossThreads();
};

// Looks the names up, connects the pairs, lets a worker emit one signal per type, then processes
// events and compares what arrived.
void TestMetaTypes::registeredTypesCrossThreads()
{
    MainWindowHost w; // registers the types, inside its warning guard
    // The order matters: it is the order of emission in the worker, and the received list is
    // compared with it entry by entry.
    const QStringList names{"uint32_t", "float32_kt", "QList<targetList_kt>", "WQZ_TargetList_t",
                            "ORQ7318_PointCloud_kt", "ORQ7318_Identification_kt", "ORQ7318_Result_kt",
                            "ORQ7318_RangeProfile_kt", "OXX_product_defines_t", "recHeader_t",
                            "ORQ7318_ModulationScheme_kt", "ORQ7318_PointCloudFilterParm_kt", "interface_t",
                            "ORQ7318_Baudrate_kt"};
    // A queued, string-based connection finds its argument types by their spelling, so an alias
    // has to be known under its own name too.
    for (const QString &name : names)
        QVERIFY2(QMetaType::type(name.toLatin1()) != QMetaType::UnknownType, qPrintable(name));

    TypeSender sender;
    TypeReceiver receiver;
    // Macros turn both signatures into text, so a misspelt one compiles and is noticed when
    // connect() returns false.
    const char *pairs[][2] = {
        {SIGNAL(sendUint32(uint32_t)), SLOT(onUint32(uint32_t))},
        {SIGNAL(sendFloat32(float32_kt)), SLOT(onFloat32(float32_kt))},
        {SIGNAL(sendTargets(QList<targetList_kt>)), SLOT(onTargets(QList<targetList_kt>))},
        {SIGNAL(sendTargetBuffer(WQZ_TargetList_t)), SLOT(onTargetBuffer(WQZ_TargetList_t))},
        {SIGNAL(sendPointCloud(ORQ7318_PointCloud_kt)), SLOT(onPointCloud(ORQ7318_PointCloud_kt))},
        {SIGNAL(sendIdentification(ORQ7318_Identification_kt)), SLOT(onIdentification(ORQ7318_Identification_kt))},
        {SIGNAL(sendResult(ORQ7318_Result_kt)), SLOT(onResult(ORQ7318_Result_kt))},
        {SIGNAL(sendRangeProfile(ORQ7318_RangeProfile_kt)), SLOT(onRangeProfile(ORQ7318_RangeProfile_kt))},
        {SIGNAL(sendProduct(OXX_product_defines_t)), SLOT(onProduct(OXX_product_defines_t))},
        {SIGNAL(sendHeader(recHeader_t)), SLOT(onHeader(recHeader_t))},
        {SIGNAL(sendModulation(ORQ7318_ModulationScheme_kt)), SLOT(onModulation(ORQ7318_ModulationScheme_kt))},
        {SIGNAL(sendFilter(ORQ7318_PointCloudFilterParm_kt)), SLOT(onFilter(ORQ7318_PointCloudFilterParm_kt))},
        {SIGNAL(sendInterface(interface_t)), SLOT(onInterface(interface_t))},
        {SIGNAL(sendBaudrate(ORQ7318_Baudrate_kt)), SLOT(onBaudrate(ORQ7318_Baudrate_kt))},
    };
    // The explicit queued type makes connect() itself fail for an unregistered argument type,
    // before anything is sent.
    for (const auto &pair : pairs)
        QVERIFY(connect(&sender, pair[0], &receiver, pair[1], Qt::QueuedConnection));

    // Creates the thread without starting it. The lambda holds sender by reference, so sender must
    // outlive the run, which the wait() below ensures.
    QThread *thread = QThread::create([&sender] {
        emit sender.sendUint32(4000000000u);
        emit sender.sendFloat32(1.25f);
        emit sender.sendTargets({targetList_kt{1, 2, 3, 0, 0, 0}, targetList_kt{4, 7, 5, 0, 0, 0}});
        // Value-initialised on the heap. Emitting *buffer copies the struct into the queued event,
        // so the buffer may be freed when the lambda ends while the event is still waiting.
        auto buffer = std::make_unique<WQZ_TargetList_t>();
        buffer->ui16_nrOfTargets = 1150;
        buffer->target[1149].field[6] = -3;
        emit sender.sendTargetBuffer(*buffer);
        ORQ7318_PointCloud_kt cloud{};
        cloud.ui16_nrOfPoints = 100;
        emit sender.sendPointCloud(cloud);
        ORQ7318_Identification_kt identification{};
        identification.ui32_productCode = 7318;
        emit sender.sendIdentification(identification);
        emit sender.sendResult(-257);
        ORQ7318_RangeProfile_kt profile{};
        profile.f32_maxDist_m = 9;
        emit sender.sendRangeProfile(profile);
        emit sender.sendProduct(OXX_PRODUCT_ORQ7334);
        recHeader_t header{};
        header.serialNumber = 0x1122334455667788ULL;
        emit sender.sendHeader(header);
        emit sender.sendModulation(3);
        ORQ7318_PointCloudFilterParm_kt filter{};
        filter.si16_velocityMin_mmps = -15280;
        emit sender.sendFilter(filter);
        emit sender.sendInterface(INTERFACE_ETH);
        emit sender.sendBaudrate(1250000);
    });
    // Must come before start(), so that the first slot already finds it set.
    receiver.senderThread = thread;
    thread->start();
    // Blocks this thread without processing its events, so all 14 deliveries are still queued when
    // it returns.
    QVERIFY(thread->wait(10000));
    // Runs the event loop, and with it the slots, until the 14 names are in or the default timeout
    // ends.
    QTRY_COMPARE(receiver.seen.size(), names.size());
    // Events posted by one thread to one receiver at equal priority arrive in posting order, so an
    // exact list comparison is justified.
    QCOMPARE(receiver.seen, names);
    QVERIFY(receiver.allInOwnThread);
    delete thread;
}

ORQ_REGISTER_TEST(TestMetaTypes)
#include "test_metatypes.moc"
