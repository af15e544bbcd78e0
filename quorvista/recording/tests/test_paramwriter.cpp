/*
 * Tests how qRecordParams collects pairs, lays out its XML file and moves it from the temporary
 * directory to where it is kept. The writer creates its file on construction, takes pairs while
 * active, and writes and moves the file on saveParameterFile, or in the destructor if no save was
 * tried. With an empty path it asks for a name, and DialogScript supplies the answer, which must
 * be set beforehand. The tests look at the result from outside: files and their modes, the
 * directory remembered in the settings, and the number of dialogs asked for. init must run first,
 * as it redirects TMPDIR and clears that setting.
 */
#include "dialogseam.h"
#include "paramform.h"
#include "qrecordparams.h"
#include "recordingfixture.h"
#include "testregistry.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
// Compared literally with the caption the writer asks for, so changing the text there means
// changing it here.
const char kCaption[] = "Choose file name for parameter file...";
// Has to be the key the writer stores its directory under: init clears it, dialog presets it and
// storedDirectory reads it back.
const char kKey[] = "recording params dir";
const int kAllTypes = 0x1ff;

// Gives the nine permission bits, or -1 if there is nothing at the path. lstat looks at a link
// itself instead of its target, so a link cannot pass for the file it points to.
int modeOf(const QString &path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// Sets the umask for one scope. The mask belongs to the whole process, so the destructor has to
// put the old one back even when a failed check returns early.
struct umaskGuard {
    explicit umaskGuard(mode_t mask) : old(::umask(mask)) {}
    ~umaskGuard() { ::umask(old); }
    mode_t old;
};

// Empty when no directory is stored, which after init means that no save has succeeded yet.
QString storedDirectory()
{
    return QSettings("Korvanex", "Trelvanomedia").value(kKey).toString();
}

// The two bracketed results keep an unreadable file and one without a root element apart from each
// other and from an attribute that is missing or empty, which gives "".
QString rootAttribute(const QString &path, const QString &name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    QXmlStreamReader reader(&file);
    return reader.readNextStartElement() ? reader.attributes().value(name).toString() : "<no root>";
}
} // namespace

class TestParamWriter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valueTexts_data();
    void valueTexts();
    void fileLayout();
    void refusals();
    void targets_data();
    void targets();
    void dialog_data();
    void dialog();
    void destructorFinishes();
    void idStaysInTheTemporaryDirectory_data();
    void idStaysInTheTemporaryDirectory();
    void plantedLinkIsNotFollowed();
    void noTemporaryFile();
    void failedWriteKeepsTheFile();
    void dialogHoldsTheLock();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<DialogScript> m_script; // no real dialog, even when a check bails out early
    QByteArray m_oldTmp;
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // What lies in the temporary directory, links left out.
    QStringList tempFiles() const;
};

// TMPDIR points to a subdirectory of its own, so that tempFiles sees what the writer creates there
// and not the targets saved beside it.
void TestParamWriter::init()
{
    m_dir.reset(new QTemporaryDir);
    m_script.reset(new DialogScript);
    QVERIFY(QDir(m_dir->path()).mkdir("tmp"));
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", path("tmp").toLocal8Bit());
    // The settings live outside m_dir and outlast a test, so a directory remembered by an earlier
    // row would change where the dialog starts in the next.
    QSettings("Korvanex", "Trelvanomedia").remove(kKey);
}

void TestParamWriter::cleanup()
{
    // First, so that TMPDIR never names the directory removed two lines further down.
    qputenv("TMPDIR", m_oldTmp);
    m_script.reset();
    m_dir.reset();
}

// QDir::System also brings in links that lead nowhere. Links are then dropped, so
// plantedLinkIsNotFollowed can tell the file created by the writer from the ones it planted
// itself.
QStringList TestParamWriter::tempFiles() const
{
    QStringList files;
    for (const QFileInfo &info : QDir(path("tmp")).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
        if (!info.isSymLink())
            files << info.absoluteFilePath();
    return files;
}

void TestParamWriter::valueTexts_data()
{
    QTest::addColumn<bool>("sample");
    // One bit selects one widget type, starting with 0x1 for spin boxes and ending with 0x100 for
    // group boxes.
    QTest::addColumn<int>("mask");
    QTest::addColumn<ParameterList>("expected"); // as the file holds them: sorted

    QTest::newRow("spin boxes") << true << 0x1 << ParameterList{{"spinCount", "-3"}, {"spinInner", "7"}};
    // Written with ten decimals, whatever the value needs.
    QTest::newRow("double spin box") << true << 0x2 << ParameterList{{"doubleGain", "1.5000000000"}};
    // Combo boxes are stored by index, not by text; -1 is the one without items.
    QTest::newRow("combo boxes") << true << 0x4 << ParameterList{{"comboEmpty", "-1"}, {"comboMode", "2"}};
    QTest::newRow("check box") << true << 0x8 << ParameterList{{"checkFilter", "1"}};
    QTest::newRow("slider") << true << 0x10 << ParameterList{{"sliderLevel", "40"}};
    QTest::newRow("label") << true << 0x20 << ParameterList{{"labelUnit", "m/s"}};
    QTest::newRow("radio buttons") << true << 0x40 << ParameterList{{"radioFar", "1"}, {"radioNear", "0"}};
    // The spin boxes' own editors and the empty text of a named one.
    QTest::newRow("line edits") << true << 0x80
                                << ParameterList{{"editEmpty", ""}, {"editInner", "x"}, {"editName", "front & <left>"}};
    // A group box that cannot be checked has no state to record, so no groupPlain appears here.
    QTest::newRow("only checkable group boxes") << true << 0x100 << ParameterList{{"groupCheckable", "0"}};
    QTest::newRow("no type") << true << 0 << ParameterList{};
    // The full mask still yields neither unnamed widgets nor plain group boxes. An unset text is
    // kept as a pair with an empty value.
    QTest::newRow("every type at the defaults")
        << false << kAllTypes
        << ParameterList{{"checkFilter", "0"},  {"comboEmpty", "-1"},     {"comboMode", "0"},
                         {"doubleGain", "0.0000000000"}, {"editEmpty", ""}, {"editInner", ""},
                         {"editName", ""},      {"groupCheckable", "1"},  {"labelUnit", ""},
                         {"radioFar", "0"},     {"radioNear", "1"},       {"sliderLevel", "0"},
                         {"spinCount", "0"},    {"spinInner", "0"}};
}

// Without the sample values the form stays as constructed, which is what the last data row relies
// on.
void TestParamWriter::valueTexts()
{
    QFETCH(bool, sample);
    QFETCH(int, mask);
    QFETCH(ParameterList, expected);

    paramForm form;
    if (sample)
        form.setSample();
    qRecordParams params("form");
    QVERIFY(params.collectParameters(&form, mask));
    QCOMPARE(params.saveParameterFile(path("form.ipf")), path("form.ipf"));
    QCOMPARE(pairsInFile(path("form.ipf")), expected);
}

void TestParamWriter::fileLayout()
{
    // The file's date has whole seconds only. Created at 12:00:05.700 it reads 12:00:05, which
    // lies before a start taken at 12:00:05.650; the second taken off here makes up for that.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    qRecordParams params("abc");
    QVERIFY(params.isActive());
    // Upper-cased: A_B sorts after AB2, the underscore after every letter.
    QVERIFY(params.addParameters({{"a_b", "3"}, {"AB", "1"}, {"Ab2", "<&\"'>"}, {"empty", ""},
                                  {"vt", QString("a") + QChar(0x0b) + "b"}}));
    // A character XML cannot carry is left out; the save still succeeds.
    QCOMPARE(params.saveParameterFile(path("layout.ipf")), path("layout.ipf"));
    const QDateTime after = QDateTime::currentDateTime();

    QString text = QString::fromUtf8(fixture::readAll(path("layout.ipf")));
    const QRegularExpressionMatch date = QRegularExpression("date=\"([^\"]*)\"").match(text);
    QVERIFY(date.hasMatch());
    const QDateTime stamp = QDateTime::fromString(date.captured(1), "yyyy_MM_dd_hh:mm:ss");
    QVERIFY2(stamp >= before && stamp <= after, qPrintable(date.captured(1)));
    // The date is the one part that differs from run to run. With it replaced, the rest can be
    // compared character by character.
    text.replace(date.captured(1), "DATE");
    // The apostrophe stays as it is because the attributes are enclosed in double quotes. The
    // pairs appear by name, not in the order they were added.
    QCOMPARE(text, QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Root date=\"DATE\" id=\"abc\" paramsRecordingVersion=\"1.000\">\n"
                           "    <Parameter paramID=\"AB\" paramValue=\"1\"/>\n"
                           "    <Parameter paramID=\"Ab2\" paramValue=\"&lt;&amp;&quot;'&gt;\"/>\n"
                           "    <Parameter paramID=\"a_b\" paramValue=\"3\"/>\n"
                           "    <Parameter paramID=\"empty\" paramValue=\"\"/>\n"
                           "    <Parameter paramID=\"vt\" paramValue=\"ab\"/>\n"
                           "</Root>\n"));
}

void TestParamWriter::refusals()
{
    paramForm form;
    qRecordParams params("r");
    QVERIFY(!params.addParameter("", "x"));
    // An empty list has nothing to refuse and so counts as success, as does an empty mask below;
    // an empty name and a null form do not.
    QVERIFY(params.addParameters({}));
    // Stops at the refused pair: "three" is never added.
    QVERIFY(!params.addParameters({{"one", "1"}, {"", "2"}, {"three", "3"}}));
    QVERIFY(!params.collectParameters(nullptr, kAllTypes));
    QVERIFY(params.collectParameters(&form, 0));
    // Names need not be unique: both pairs are taken and both are written.
    QVERIFY(params.addParameter("dup", "a") && params.addParameter("dup", "b"));
    QCOMPARE(params.saveParameterFile(path("r.ipf")), path("r.ipf"));

    const ParameterList saved = pairsInFile(path("r.ipf"));
    // "one" from the list that was stopped, plus the two "dup" pairs. Only the names of the latter
    // are compared, so their order among each other is left open.
    QCOMPARE(saved.size(), 3);
    QCOMPARE(saved[0].first, QString("dup"));
    QCOMPARE(saved[1].first, QString("dup"));
    QCOMPARE(saved[2], ParameterPair("one", "1"));

    // Finished: nothing more is taken, nothing more is written.
    QVERIFY(!params.isActive());
    QVERIFY(!params.addParameter("late", "1"));
    const QByteArray content = fixture::readAll(path("r.ipf"));
    // An empty result means not saved; the finished file must not be moved or written a second
    // time.
    QCOMPARE(params.saveParameterFile(path("again.ipf")), QString());
    QVERIFY(!QFile::exists(path("again.ipf")));
    QCOMPARE(fixture::readAll(path("r.ipf")), content);
    // The flag is the caller's to set, but a closed file stays closed.
    params.setActive(true);
    // Being accepted says only that the flag is set. The save that follows still fails, so this
    // pair reaches no file.
    QVERIFY(params.addParameter("late", "1"));
    QCOMPARE(params.saveParameterFile(path("again.ipf")), QString());
    QCOMPARE(m_script->asked().size(), 0);
}

void TestParamWriter::targets_data()
{
    QTest::addColumn<QString>("target");   // in the test directory, or "<temp>"
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QString>("expected"); // in the test directory, "<temp>", or "" (not saved)

    // What follows the first dot is dropped, not just the last suffix: "run.final.xml" becomes
    // "run" and then "run.ipf".
    QTest::newRow("base name up to the first dot") << "run.final.xml" << false << "run.ipf";
    QTest::newRow("no suffix") << "run" << false << "run.ipf";
    QTest::newRow("existing target replaced") << "run.ipf" << true << "run.ipf";
    // The file is already where it should be, so it must be neither moved nor removed.
    QTest::newRow("target is the temporary file") << "<temp>" << false << "<temp>";
    QTest::newRow("missing directory") << "nofolder/run.ipf" << false << "";
    // targets compares this row's name to know when to create the directory, so the two have to be
    // changed together.
    QTest::newRow("directory in the way") << "run.ipf" << false << "";
}

void TestParamWriter::targets()
{
    QFETCH(QString, target);
    QFETCH(bool, exists);
    QFETCH(QString, expected);

    // Makes the modes predictable: a file created with 0666 gets 0666 & ~027 = 0640, while 0600
    // passes the mask unchanged.
    const umaskGuard mask(027);
    // Held by pointer so that the destructor can be run inside the test and the dialogs counted
    // afterwards.
    QScopedPointer<qRecordParams> params(new qRecordParams("t"));
    QCOMPARE(tempFiles().size(), 1);
    const QString temp = tempFiles().first();
    QCOMPARE(modeOf(temp), 0600);
    QVERIFY(params->addParameter("k", "v"));
    // The old content is not XML, so reading the pair back later proves that the file was replaced
    // and not added to.
    if (exists)
        fixture::writeAll(path(target), "old");
    if (QByteArray(QTest::currentDataTag()) == "directory in the way")
        QVERIFY(QDir(m_dir->path()).mkdir("run.ipf"));

    const QString result = params->saveParameterFile(target == "<temp>" ? temp : path(target));
    if (expected.isEmpty()) {
        // The only copy stays where it was, complete; nothing is remembered,
        // and the object ends as after a cancelled dialog.
        QCOMPARE(result, QString());
        QCOMPARE(tempFiles(), QStringList{temp});
        QCOMPARE(pairsInFile(temp), (ParameterList{{"k", "v"}}));
        QCOMPARE(storedDirectory(), QString());
        // A failed move leaves the flag set but the file closed, so the second save below returns
        // nothing even though its target would be fine.
        QVERIFY(params->isActive());
        QCOMPARE(params->saveParameterFile(path("other.ipf")), QString());
        QVERIFY(!QFile::exists(path("other.ipf")));
        params.reset();
        QCOMPARE(m_script->asked().size(), 0);
        return;
    }
    const QString saved = expected == "<temp>" ? temp : path(expected);
    QCOMPARE(result, saved);
    QCOMPARE(pairsInFile(saved), (ParameterList{{"k", "v"}}));
    // Elsewhere the file is moved, not copied, so nothing may be left under the temporary name.
    QCOMPARE(QFile::exists(temp), saved == temp);
    // Private in the temporary directory, the usual mode where it is kept.
    QCOMPARE(modeOf(saved), saved == temp ? 0600 : 0640);
    // Saving to a given path also updates the directory the next dialog starts in.
    QCOMPARE(storedDirectory(), QFileInfo(saved).absolutePath());
    QVERIFY(!params->isActive());
    params.reset();
    QCOMPARE(m_script->asked().size(), 0);
}

void TestParamWriter::dialog_data()
{
    QTest::addColumn<QString>("answer");    // "cancel", "<temp>", a name in the test directory, "" (none)
    QTest::addColumn<QString>("storedDir"); // a directory in the test directory, "" none
    QTest::addColumn<QString>("expected");  // "", "<temp>", "<home>", a name in the test directory

    QTest::newRow("cancelled") << "cancel" << "out" << "";
    QTest::newRow("a name") << "out/run.ipf" << "out" << "out/run.ipf";
    QTest::newRow("default suffix") << "out/run" << "" << "out/run.ipf";
    // "gone" is stored but never created, so the dialog has to start in the home directory
    // instead.
    QTest::newRow("stored directory gone") << "out/run.ipf" << "gone" << "out/run.ipf";
    QTest::newRow("the temporary file") << "<temp>" << "" << "<temp>";
    // The dialog was accepted but named no file. That differs from cancelling: the writer makes up
    // a name in the home directory.
    QTest::newRow("accepted without a file") << "" << "" << "<home>";
    // Ends like the cancelled row: the file stays in the temporary directory and the remembered
    // directory remains "out".
    QTest::newRow("move fails") << "nofolder/run.ipf" << "out" << "";
}

void TestParamWriter::dialog()
{
    QFETCH(QString, answer);
    QFETCH(QString, storedDir);
    QFETCH(QString, expected);

    QVERIFY(QDir(m_dir->path()).mkdir("out"));
    if (!storedDir.isEmpty())
        QSettings("Korvanex", "Trelvanomedia").setValue(kKey, path(storedDir));
    QScopedPointer<qRecordParams> params(new qRecordParams("dlg"));
    // value(0) gives an empty string instead of failing when the writer has created nothing; the
    // checks that follow then catch it.
    const QString temp = tempFiles().value(0);
    QVERIFY(params->addParameter("k", "v"));

    DialogScript &script = *m_script;
    if (answer == "cancel")
        script.answerCancel();
    else
        script.answerFile(answer == "<temp>" ? temp : answer.isEmpty() ? QString() : path(answer));
    // The empty path is what makes the writer ask.
    const QString result = params->saveParameterFile(QString());

    QCOMPARE(script.asked().size(), 1);
    const DialogSeam::Request asked = script.asked().first();
    QCOMPARE(asked.kind, DialogSeam::Kind::SaveFile);
    QVERIFY(asked.parent == nullptr);
    QCOMPARE(asked.caption, QString(kCaption));
    QCOMPARE(asked.filter, QString());
    QCOMPARE(asked.defaultSuffix, QString("ipf"));
    // The name proposed is that of the temporary file, without its directory.
    QCOMPARE(asked.selectedFile, QFileInfo(temp).fileName());
    // A remembered directory counts only while it exists. For "gone" this is false, and the home
    // directory is expected.
    const bool usable = !storedDir.isEmpty() && QFileInfo(path(storedDir)).isDir();
    QCOMPARE(asked.directory, usable ? path(storedDir) : QDir::homePath());

    if (expected.isEmpty()) {
        QCOMPARE(result, QString());
        QCOMPARE(pairsInFile(temp), (ParameterList{{"k", "v"}}));
        // Without a successful move the setting keeps what the row put there, be it nothing or a
        // directory.
        QCOMPARE(storedDirectory(), storedDir.isEmpty() ? QString() : path(storedDir));
        // Still active but closed: pairs are taken, never written, and
        // neither a second save nor the destructor asks again.
        QVERIFY(params->isActive());
        QVERIFY(params->addParameter("late", "1"));
        QCOMPARE(params->saveParameterFile(QString()), QString());
        params.reset();
        QCOMPARE(script.asked().size(), 1);
        // "late" was accepted above but is not in the file, which was closed by the first save.
        QCOMPARE(pairsInFile(temp), (ParameterList{{"k", "v"}}));
        return;
    }
    QString saved = expected == "<temp>" ? temp : path(expected);
    if (expected == "<home>") {
        // No ':' in the name, unlike the date inside the file.
        const QRegularExpression shape("^\\d{4}_\\d\\d_\\d\\d-\\d\\d_\\d\\d_\\d\\d_dlgParameter\\.ipf$");
        QCOMPARE(QFileInfo(result).absolutePath(), QDir::homePath());
        QVERIFY2(shape.match(QFileInfo(result).fileName()).hasMatch(), qPrintable(result));
        saved = result;
    }
    QCOMPARE(result, saved);
    QCOMPARE(pairsInFile(saved), (ParameterList{{"k", "v"}}));
    QCOMPARE(QFile::exists(temp), saved == temp);
    QCOMPARE(storedDirectory(), QFileInfo(saved).absolutePath());
    params.reset();
    QCOMPARE(script.asked().size(), 1);
    // This file lies outside m_dir, so cleanup would not remove it.
    if (expected == "<home>")
        QFile::remove(result);
}

// Here saveParameterFile is not called, so it falls to the destructor to ask for a name and move
// the file. The answer is scripted before reset() because the dialog comes up during destruction.
void TestParamWriter::destructorFinishes()
{
    QScopedPointer<qRecordParams> params(new qRecordParams("end"));
    QVERIFY(params->addParameter("k", "v"));
    m_script->answerFile(path("end.ipf"));
    params.reset();
    QCOMPARE(m_script->asked().size(), 1);
    QCOMPARE(pairsInFile(path("end.ipf")), (ParameterList{{"k", "v"}}));
    QVERIFY(tempFiles().isEmpty());
}

void TestParamWriter::idStaysInTheTemporaryDirectory_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("inName");

    // Only the separators are replaced: the two slashes become underscores, the dots stay. Without
    // a separator the dots are plain characters in a longer name.
    QTest::newRow("climbing out") << "../../escape" << ".._.._escape";
    QTest::newRow("dot dot") << ".." << "..";
    QTest::newRow("both separators") << "a/b\\c" << "a_b_c";
    // Each forbidden character gives one underscore, so the last five, from the question mark to
    // the bar, give five in a row.
    QTest::newRow("forbidden on Windows") << "x:y*z?\"<>|" << "x_y_z_____";
    QTest::newRow("control characters") << QString("tab\tnl\n") + QChar(0x7f) << "tab_nl__";
}

void TestParamWriter::idStaysInTheTemporaryDirectory()
{
    QFETCH(QString, id);
    QFETCH(QString, inName);

    QScopedPointer<qRecordParams> params(new qRecordParams(id));
    QVERIFY(params->isActive());
    const QStringList files = tempFiles();
    QCOMPARE(files.size(), 1);
    // The id is escaped because its dots would otherwise match any character and hide a wrong
    // replacement.
    const QRegularExpression shape("^\\d{8}_\\d{6}_" + QRegularExpression::escape(inName) + "_Parameter\\.ipf$");
    QVERIFY2(shape.match(QFileInfo(files[0]).fileName()).hasMatch(), qPrintable(files[0]));
    QVERIFY(!QFile::exists(path("escape")));

    // The fallback name in the home directory is made the same way.
    m_script->answerFile(QString());
    const QString result = params->saveParameterFile(QString());
    QCOMPARE(QFileInfo(result).absolutePath(), QDir::homePath());
    // Unlike the temporary name, this one has no underscore between the id and "Parameter".
    QVERIFY2(QFileInfo(result).fileName().endsWith("_" + inName + "Parameter.ipf"), qPrintable(result));
    // Inside the file the id is kept as it was given.
    QCOMPARE(rootAttribute(result, "id"), id);
    // Removed by hand, as the home directory is not cleaned up with m_dir.
    QFile::remove(result);
}

void TestParamWriter::plantedLinkIsNotFollowed()
{
    // Links where the next seconds' names will be: none may be followed.
    const QString victim = path("victim");
    fixture::writeAll(victim, "precious");
    // The temporary name contains the second of its creation, which cannot be known beforehand.
    // Links for ten seconds from now on leave room for a slow start.
    const QDateTime now = QDateTime::currentDateTime();
    for (int s = 0; s < 10; ++s) {
        const QString name = now.addSecs(s).toString("yyyyMMdd_hhmmss") + "_p_Parameter.ipf";
        QVERIFY(QFile::link(victim, path("tmp/" + name)));
    }
    qRecordParams params("p");
    QVERIFY(params.isActive());
    const QStringList files = tempFiles();
    QCOMPARE(files.size(), 1);
    // The plain name is taken by a link, so the writer has to go on to a numbered one instead of
    // opening what is there.
    QVERIFY2(files[0].endsWith("_p_Parameter_1.ipf"), qPrintable(files[0]));
    QCOMPARE(modeOf(files[0]), 0600);
    QVERIFY(params.addParameter("k", "v"));
    QCOMPARE(params.saveParameterFile(path("p.ipf")), path("p.ipf"));
    // Writing through one of the links would have changed this content.
    QCOMPARE(fixture::readAll(victim), QByteArray("precious"));
    QCOMPARE(pairsInFile(path("p.ipf")), (ParameterList{{"k", "v"}}));
}

void TestParamWriter::noTemporaryFile()
{
    // Must be set before the writer is constructed, since that is when the file is created.
    // cleanup puts the original value back.
    qputenv("TMPDIR", path("missing").toLocal8Bit());
    QScopedPointer<qRecordParams> params(new qRecordParams("none"));
    QVERIFY(!params->isActive());
    QVERIFY(!params->addParameter("k", "v"));
    QCOMPARE(params->saveParameterFile(path("none.ipf")), QString());
    // Without a file there is nothing to save, so the destructor must not bring up a dialog
    // either.
    params.reset();
    QVERIFY(!QFile::exists(path("none.ipf")));
    QCOMPARE(m_script->asked().size(), 0);
}

void TestParamWriter::failedWriteKeepsTheFile()
{
    struct rlimit old {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves
    // the write to fail with an error the writer can report.
    auto *oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    qRecordParams params("big");
    for (int i = 0; i < 50; ++i)
        QVERIFY(params.addParameter(QString("id%1").arg(i), "value"));
    // The document is still in the file's buffer: the flush crosses the limit.
    struct rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again afterwards. Fifty pairs of at
    // least 50 bytes a line make over 2500 bytes, far beyond 200.
    small.rlim_cur = 200;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString result = params.saveParameterFile(path("big.ipf"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Limit and handler are both back before the first check, because a failing one returns at
    // once and would leave them changed for the tests that follow.
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result, QString());
    QVERIFY(!QFile::exists(path("big.ipf")));
    QCOMPARE(tempFiles().size(), 1);
    // The part up to the limit was written, the rest refused. The incomplete file stays in the
    // temporary directory and is not moved to the target.
    QCOMPARE(QFileInfo(tempFiles().first()).size(), qint64(200));
    QCOMPARE(storedDirectory(), QString());
    QVERIFY(params.isActive());
    QCOMPARE(params.saveParameterFile(path("big.ipf")), QString());
    QCOMPARE(m_script->asked().size(), 0);
}

void TestParamWriter::dialogHoldsTheLock()
{
    qRecordParams params("lock");
    bool waited = false;
    // Both flags start with the value the test does not expect, so a callback or thread that never
    // ran cannot pass unnoticed.
    bool late = true;
    // Declared after params and the flags and so destroyed before them; the thread's function
    // refers to them.
    QScopedPointer<QThread> other(QThread::create([&] { late = params.addParameter("late", "1"); }));
    // While the dialog is up, a pair from another thread waits for it; it
    // comes too late to be taken.
    m_script->onAsk([&](const DialogSeam::Request &) {
        other->start();
        // wait returns false when the 200 ms pass with the thread still running, which here means
        // it is held up in addParameter.
        waited = !other->wait(200);
    });
    m_script->answerFile(path("lock.ipf"));
    QVERIFY(params.addParameter("k", "v"));
    QCOMPARE(params.saveParameterFile(QString()), path("lock.ipf"));
    // The thread can go on only once the save has let go of the lock. It has to be finished before
    // late is read.
    QVERIFY(other->wait(10000));
    QVERIFY(waited);
    // By the time the thread gets its turn the save has ended the recording, so addParameter
    // refuses the pair.
    QVERIFY(!late);
    QCOMPARE(pairsInFile(path("lock.ipf")), (ParameterList{{"k", "v"}}));
}

ORQ_REGISTER_TEST(TestParamWriter)
#include "test_paramwriter.moc"
