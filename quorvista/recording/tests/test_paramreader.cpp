/*
 * Tests how qPlaybackParams loads parameter files, applies them to a form and asks for a file
 * through a dialog. Each test writes its files into a fresh temporary directory, loads them and
 * compares the pairs, the form's widgets or the stored directory with what is expected. Dialogs
 * are answered by a DialogScript, which also records the requests for later checks. The stored
 * directory lives in QSettings and outlasts a test, so init() removes it before each one.
 */
#include "dialogseam.h"
#include "paramform.h"
#include "qplaybackparams.h"
#include "recordingfixture.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {
const char kKey[] = "playback params dir";

// Calls the slot by name through the meta-object. A slot that cannot be invoked gives false too,
// so a test expecting a failed load relies on others that expect success to show that the call
// works.
bool load(qPlaybackParams &params, const QString &fileName)
{
    bool loaded = false;
    const bool called = QMetaObject::invokeMethod(&params, "slotLoadFile", Qt::DirectConnection,
                                                  Q_RETURN_ARG(bool, loaded), Q_ARG(QString, fileName));
    return called && loaded;
}

// Wraps the given elements in a root that has all three known attributes; tests of the root itself
// spell out their own.
QByteArray document(const QByteArray &parameters)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Root date=\"2024_01_31_13:05:09\" id=\"abc\" paramsRecordingVersion=\"1.000\">\n"
           + parameters + "</Root>\n";
}

// A new QSettings object each time reads what the class under test has stored under the same
// organization and application.
QString storedDirectory()
{
    return QSettings("Korvanex", "Trelvanomedia").value(kKey).toString();
}
} // namespace

// Qt Test pairs a function with its _data function by name and runs init() and cleanup() around
// each data row, so rows share neither files nor dialog answers.
class TestParamReader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void loading_data();
    void loading();
    void firstPairWins();
    void failedLoadOffersNothing();
    void nonNumbersGiveZero();
    void emptyIdNamesNoWidget();
    void choosing_data();
    void choosing();
    void onlyRegularFiles();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<DialogScript> m_script;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Returns the full path, so that a call can stand directly as the argument of load().
    QString write(const QString &name, const QByteArray &content) const
    {
        fixture::writeAll(path(name), content);
        return path(name);
    }
};

void TestParamReader::init()
{
    m_dir.reset(new QTemporaryDir);
    // reset() builds the new object before it deletes the old one. As cleanup() has already
    // cleared the pointer, two scripts do not exist side by side.
    m_script.reset(new DialogScript);
    QSettings("Korvanex", "Trelvanomedia").remove(kKey);
}

void TestParamReader::cleanup()
{
    m_script.reset();
    m_dir.reset();
}

// The rows up to "a second top element" load and the rest are refused. What decides is the root:
// it must be named Root, in that case, and carry at least one of the attributes id, date and
// paramsRecordingVersion. Errors after it only end the list of pairs.
void TestParamReader::loading_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<ParameterList>("pairs");

    const QByteArray one = "<Parameter paramID=\"a\" paramValue=\"1\"/>";
    QTest::newRow("as written") << document("    " + one + "\n    <Parameter paramID=\"b\" paramValue=\"\"/>\n")
                                << true << ParameterList{{"a", "1"}, {"b", ""}};
    QTest::newRow("CR LF line ends") << document(one + "\r\n").replace("\n", "\r\n") << true
                                     << ParameterList{{"a", "1"}};
    QTest::newRow("only an id") << "<Root id=\"x\">" + one + "</Root>" << true << ParameterList{{"a", "1"}};
    // The attribute only has to be there; its value is not checked as a date.
    QTest::newRow("only a date, any value") << "<Root date=\"yesterday\">" + one + "</Root>" << true
                                            << ParameterList{{"a", "1"}};
    QTest::newRow("only the version, any") << "<Root paramsRecordingVersion=\"9.9\">" + one + "</Root>" << true
                                           << ParameterList{{"a", "1"}};
    // An empty id attribute counts as present.
    QTest::newRow("comment before the root") << "<?xml version=\"1.0\"?><!-- x --><Root id=\"\">" + one + "</Root>"
                                             << true << ParameterList{{"a", "1"}};
    // Pairs come in the order of their start tags, so "flat" stands before the "inner" it
    // contains.
    QTest::newRow("at any depth, in file order")
        << QByteArray("<Root id=\"x\"><Group><Parameter paramID=\"deep\" paramValue=\"1\"/></Group>"
                      "<Parameter paramID=\"flat\" paramValue=\"2\"><Parameter paramID=\"inner\" paramValue=\"3\"/>"
                      "</Parameter></Root>")
        << true << ParameterList{{"deep", "1"}, {"flat", "2"}, {"inner", "3"}};
    // A missing attribute reads as an empty string and the pair is kept, even when both are
    // missing.
    QTest::newRow("missing attributes")
        << document("<Parameter paramID=\"noValue\"/><Parameter paramValue=\"noId\"/><Parameter/>") << true
        << ParameterList{{"noValue", ""}, {"", "noId"}, {"", ""}};
    // The list keeps duplicates; choosing between them is left to the lookup, see firstPairWins().
    QTest::newRow("two pairs of one id")
        << document("<Parameter paramID=\"a\" paramValue=\"1\"/><Parameter paramID=\"a\" paramValue=\"2\"/>") << true
        << ParameterList{{"a", "1"}, {"a", "2"}};
    // The line feed and tab are written as character references because an XML parser turns
    // literal ones in an attribute into spaces.
    QTest::newRow("escapes") << document("<Parameter paramID=\"&lt;i&gt;\" paramValue=\"a&amp;b&#10;c&#9;&quot;\"/>")
                             << true << ParameterList{{"<i>", "a&b\nc\t\""}};
    // The text breaks off inside the third element, which therefore gives no pair.
    QTest::newRow("malformed tail keeps the pairs before")
        << "<Root id=\"x\">" + one + "<Parameter paramID=\"b\" paramValue=\"2\"/><Parameter paramID=\"c\" paramValue="
        << true << ParameterList{{"a", "1"}, {"b", "2"}};
    QTest::newRow("unclosed root") << "<Root id=\"x\">" + one << true << ParameterList{{"a", "1"}};
    // XML allows one top element, so reading ends there and the second "a" is not listed.
    QTest::newRow("a second top element") << document(one) + "<Root id=\"y\">" + one + "</Root>" << true
                                          << ParameterList{{"a", "1"}};
    QTest::newRow("Root without attributes") << "<Root>" + one + "</Root>" << false << ParameterList{};
    // Attribute names are case-sensitive: "ID" does not stand in for "id".
    QTest::newRow("Root with other attributes") << "<Root name=\"x\" ID=\"y\">" + one + "</Root>" << false
                                                << ParameterList{};
    QTest::newRow("wrong root") << "<Params id=\"x\">" + one + "</Params>" << false << ParameterList{};
    QTest::newRow("root in lower case") << "<root id=\"x\">" + one + "</root>" << false << ParameterList{};
    QTest::newRow("Parameter as the root") << one << false << ParameterList{};
    QTest::newRow("empty file") << QByteArray() << false << ParameterList{};
    QTest::newRow("not XML") << QByteArray("id=1\nvalue=2\n") << false << ParameterList{};
    // The start tag is not complete, so there is no root to accept, unlike the unclosed root above
    // that has its full tag.
    QTest::newRow("root tag cut short") << QByteArray("<Root id=\"x\"") << false << ParameterList{};
}

void TestParamReader::loading()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QFETCH(ParameterList, pairs);

    qPlaybackParams params;
    QCOMPARE(load(params, write("p.ipf", content)), loads);
    // Compared after refused loads too, where the list must be empty.
    QCOMPARE(params.getParameters(), pairs);
}

// Looks up and applies an id that occurs twice, with a third pair between them that differs only
// in case.
void TestParamReader::firstPairWins()
{
    qPlaybackParams params;
    QVERIFY(load(params, write("dup.ipf", document("<Parameter paramID=\"spinCount\" paramValue=\"5\"/>"
                                                   "<Parameter paramID=\"SpinCount\" paramValue=\"1\"/>"
                                                   "<Parameter paramID=\"spinCount\" paramValue=\"9\"/>"))));
    QCOMPARE(params.getParameters().size(), 3);
    QCOMPARE(params.getParameterValue("spinCount"), QString("5"));
    // Neither spelling in the file matches this one, so the lookup gives an empty string.
    QCOMPARE(params.getParameterValue("SPINCOUNT"), QString());
    QCOMPARE(params.getParameterValue("missing"), QString());

    paramForm form;
    QVERIFY(params.applyParameters(&form));
    // 9 would mean that the later pair overwrote the first, 1 that case was ignored.
    QCOMPARE(form.spinCount->value(), 5);
    // Applied as often as asked.
    form.spinCount->setValue(0);
    QVERIFY(params.applyParameters(&form));
    QCOMPARE(form.spinCount->value(), 5);
}

// Goes through the states in order: nothing loaded, loaded, missing file, loaded-then-refused
// content, loaded again. A failed load must drop the earlier pairs instead of leaving them to be
// applied by mistake.
void TestParamReader::failedLoadOffersNothing()
{
    qPlaybackParams params;
    paramForm form;
    QVERIFY(!params.applyParameters(&form));
    const QString good = write("good.ipf", document("<Parameter paramID=\"spinCount\" paramValue=\"5\"/>"));
    QVERIFY(load(params, good));
    // Pairs are loaded at this point, so the refusal comes from the null form alone.
    QVERIFY(!params.applyParameters(nullptr));

    // Whatever the earlier load gave is no longer offered.
    QVERIFY(!load(params, path("missing.ipf")));
    QCOMPARE(params.getParameters(), ParameterList{});
    QCOMPARE(params.getParameterValue("spinCount"), QString());
    QVERIFY(!params.applyParameters(&form));
    // The spin box still has its starting value, so none of the calls so far has written the 5.
    QCOMPARE(form.spinCount->value(), 0);

    QVERIFY(!load(params, write("bad.ipf", "<Root>")));
    QCOMPARE(params.getParameters(), ParameterList{});
    // The same object can load again after failures.
    QVERIFY(load(params, good));
    QCOMPARE(params.getParameterValue("spinCount"), QString("5"));
}

// Covers a missing value, a decimal comma and a word for a check box. Applying still reports
// success.
void TestParamReader::nonNumbersGiveZero()
{
    qPlaybackParams params;
    QVERIFY(load(params, write("n.ipf", document("<Parameter paramID=\"spinCount\"/>"
                                                 "<Parameter paramID=\"doubleGain\" paramValue=\"1,5\"/>"
                                                 "<Parameter paramID=\"checkFilter\" paramValue=\"yes\"/>"))));
    paramForm form;
    // The widgets start off zero and checked, so that the zeros below prove a write and not a
    // skipped pair.
    form.spinCount->setValue(4);
    form.doubleGain->setValue(2);
    form.checkFilter->setChecked(true);
    QVERIFY(params.applyParameters(&form));
    QCOMPARE(form.spinCount->value(), 0);
    QCOMPARE(form.doubleGain->value(), 0.0);
    QVERIFY(!form.checkFilter->isChecked());
}

// The pair's empty id equals the object name of spinUnnamed, which must not receive the 9.
void TestParamReader::emptyIdNamesNoWidget()
{
    qPlaybackParams params;
    QVERIFY(load(params, write("e.ipf", document("<Parameter paramValue=\"9\"/>"))));
    QCOMPARE(params.getParameters(), (ParameterList{{"", "9"}}));
    paramForm form;
    // The signal count would also show a value that was set and then put back.
    QSignalSpy changed(form.spinUnnamed, SIGNAL(valueChanged(int)));
    QVERIFY(params.applyParameters(&form));
    QCOMPARE(form.spinUnnamed->value(), 0);
    QCOMPARE(changed.count(), 0);
}

// Three directories tell the outcomes apart: "a" holds the good file, "b" the bad one, and "c" is
// stored beforehand. The directory follows the file that was tried, even if it fails to load, and
// stays "c" only on cancel.
void TestParamReader::choosing_data()
{
    QTest::addColumn<QString>("argument"); // "", "good", "bad", "missing"
    QTest::addColumn<QString>("answer");   // what the dialog answers: "cancel", "good", "bad"
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QString>("result");   // "" or "good"
    QTest::addColumn<QString>("stored");   // directory stored afterwards: "c" (the old one), "a", "b"

    QTest::newRow("existing name, no dialog") << "good" << "" << false << "good" << "a";
    // A file that exists but does not load gives an empty result without falling back to the
    // dialog.
    QTest::newRow("existing name that fails") << "bad" << "" << false << "" << "b";
    QTest::newRow("empty name, cancelled") << "" << "cancel" << true << "" << "c";
    QTest::newRow("empty name, file chosen") << "" << "good" << true << "good" << "a";
    // The dialog opens for a name that does not exist, just as for an empty one.
    QTest::newRow("missing name asks") << "missing" << "good" << true << "good" << "a";
    QTest::newRow("chosen file fails") << "" << "bad" << true << "" << "b";
}

void TestParamReader::choosing()
{
    QFETCH(QString, argument);
    QFETCH(QString, answer);
    QFETCH(bool, dialog);
    QFETCH(QString, result);
    QFETCH(QString, stored);

    // Writing a file does not create its directory, so these come before the map below.
    for (const char *dir : {"a", "b", "c"})
        QVERIFY(QDir(m_dir->path()).mkdir(dir));
    // Maps the short names in the data rows to real paths. The empty name maps to itself, and
    // "missing" is a path that is not written.
    QMap<QString, QString> files{{"good", write("a/good.ipf", document("<Parameter paramID=\"k\" paramValue=\"v\"/>"))},
                                 {"bad", write("b/bad.ipf", "<Root>")},
                                 {"missing", path("a/missing.ipf")},
                                 {"", ""}};
    QSettings("Korvanex", "Trelvanomedia").setValue(kKey, path("c"));
    // Rows without an answer leave the script unprepared, as they expect no dialog.
    if (answer == "cancel")
        m_script->answerCancel();
    else if (!answer.isEmpty())
        m_script->answerFile(files[answer]);

    qPlaybackParams params;
    // On success the chosen path itself comes back, on failure or cancel an empty string.
    QCOMPARE(params.chooseParameterFile(files[argument]), result.isEmpty() ? QString() : files[result]);
    QCOMPARE(params.getParameters(), (result.isEmpty() ? ParameterList{} : ParameterList{{"k", "v"}}));
    QCOMPARE(storedDirectory(), path(stored));

    QCOMPARE(m_script->asked().size(), dialog ? 1 : 0);
    if (dialog) {
        const DialogSeam::Request asked = m_script->asked().first();
        QCOMPARE(asked.kind, DialogSeam::Kind::OpenFile);
        QVERIFY(asked.parent == nullptr);
        QCOMPARE(asked.caption, QString("Choose parameter file"));
        QCOMPARE(asked.filter, QString("Parameter (*.ipf)"));
        // The dialog starts in the directory stored before the call, not in that of a missing
        // argument, which would be "a".
        QCOMPARE(asked.directory, path("c"));
    }
}

// Names that exist but are not regular files must be refused before they are opened. Symbolic
// links are judged by their target.
void TestParamReader::onlyRegularFiles()
{
    const QString good = write("good.ipf", document("<Parameter paramID=\"k\" paramValue=\"v\"/>"));
    // mkfifo() takes bytes in the file system's encoding, hence encodeName().
    QVERIFY(::mkfifo(QFile::encodeName(path("fifo.ipf")).constData(), 0600) == 0);
    QVERIFY(QFile::link(path("fifo.ipf"), path("tofifo.ipf")));
    QVERIFY(QFile::link(good, path("togood.ipf")));
    QVERIFY(QDir(m_dir->path()).mkdir("dir.ipf"));

    // Nobody writes to the FIFO: opening it would block for ever.
    qPlaybackParams params;
    QVERIFY(!load(params, path("fifo.ipf")));
    QVERIFY(!load(params, path("tofifo.ipf")));
    QVERIFY(!load(params, path("dir.ipf")));
    // The FIFO exists, so it is refused like the bad file in choosing() and brings up no dialog.
    QCOMPARE(params.chooseParameterFile(path("fifo.ipf")), QString());
    QCOMPARE(m_script->asked().size(), 0);
    // Shows that the refusals above are not about links as such.
    QVERIFY(load(params, path("togood.ipf")));
    QCOMPARE(params.getParameterValue("k"), QString("v"));
}

ORQ_REGISTER_TEST(TestParamReader)
#include "test_paramreader.moc"
