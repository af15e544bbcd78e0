/*
 * Checks that what qRecordParams saves from a form comes back through qPlaybackParams unchanged.
 * writeAndLoad saves a filled sample form and loads the file; formSurvives and emissions then
 * apply the loaded pairs to a fresh form, the first looking at the widgets' values, the second at
 * the signals sent on the way. textsSurvive needs no form and sends single texts through a file.
 * init gives each test row its own directory, which also serves as TMPDIR, so it has to run before
 * a writer is constructed.
 */
#include "dialogseam.h"
#include "paramform.h"
#include "qplaybackparams.h"
#include "qrecordparams.h"
#include "testregistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Bits 0 to 8 all set, so that collectParameters takes each widget type it has a bit for, from 0x1
// up to 0x100.
const int kAllTypes = 0x1ff;
using Emissions = QList<QVariantList>;
} // namespace

class TestParamRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formSurvives();
    void emissions_data();
    void emissions();
    void textsSurvive_data();
    void textsSurvive();

private:
    // Writes the sample form's values and loads them again.
    void writeAndLoad(qPlaybackParams &params);

    QScopedPointer<QTemporaryDir> m_dir;
    QScopedPointer<DialogScript> m_script;
    QByteArray m_oldTmp;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestParamRoundTrip::init()
{
    // Created while TMPDIR still has its old value, because QTemporaryDir looks there for its own
    // place too.
    m_dir.reset(new QTemporaryDir);
    m_script.reset(new DialogScript);
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_dir->path().toLocal8Bit());
}

void TestParamRoundTrip::cleanup()
{
    // Restored before m_dir goes, so that TMPDIR does not name a directory that has just been
    // removed.
    qputenv("TMPDIR", m_oldTmp);
    m_script.reset();
    m_dir.reset();
}

void TestParamRoundTrip::writeAndLoad(qPlaybackParams &params)
{
    // The sample form ends with this helper, so its values can reach the caller only through the
    // file and params.
    paramForm sample;
    sample.setSample();
    qRecordParams writer("sample");
    QVERIFY(writer.collectParameters(&sample, kAllTypes));
    // The writer leaves plain group boxes out; a file may still name one.
    QVERIFY(writer.addParameter("groupPlain", "1"));
    // A successful save returns the path written and a failed one an empty string, so one
    // comparison covers both outcome and place.
    QCOMPARE(writer.saveParameterFile(path("sample.ipf")), path("sample.ipf"));
    QCOMPARE(params.chooseParameterFile(path("sample.ipf")), path("sample.ipf"));
}

void TestParamRoundTrip::formSurvives()
{
    qPlaybackParams params;
    writeAndLoad(params);
    // A fresh form holds the defaults; a different value found below must have come from the file.
    paramForm form;
    QVERIFY(params.applyParameters(&form));

    QCOMPARE(form.spinCount->value(), -3);
    QCOMPARE(form.spinInner->value(), 7);
    QCOMPARE(form.doubleGain->value(), 1.5);
    QCOMPARE(form.comboMode->currentIndex(), 2);
    // Qt's index for "no current item"; the pair carries "-1" and has to be taken as a valid
    // value, not as an error.
    QCOMPARE(form.comboEmpty->currentIndex(), -1);
    QVERIFY(form.checkFilter->isChecked());
    QCOMPARE(form.sliderLevel->value(), 40);
    QCOMPARE(form.labelUnit->text(), QString("m/s"));
    // On a fresh form radioNear is the checked one, so playback has to move the mark, not just
    // leave it.
    QVERIFY(form.radioFar->isChecked() && !form.radioNear->isChecked());
    QCOMPARE(form.editName->text(), QString("front & <left>"));
    QCOMPARE(form.editInner->text(), QString("x"));
    QVERIFY(!form.groupCheckable->isChecked());
    QCOMPARE(form.spinUnnamed->value(), 0); // no name, no pair

    // Written once more, the form gives the same file content.
    qRecordParams again("again");
    // Collected from the played-back form, not from the sample, so a value lost on either way
    // shows up as a difference.
    QVERIFY(again.collectParameters(&form, kAllTypes));
    QCOMPARE(again.saveParameterFile(path("again.ipf")), path("again.ipf"));
    ParameterList expected = pairsInFile(path("sample.ipf"));
    // That pair was added by hand in writeAndLoad. collectParameters skips plain group boxes, so
    // the second file cannot have it.
    expected.removeAll({"groupPlain", "1"});
    QCOMPARE(pairsInFile(path("again.ipf")), expected);
}

void TestParamRoundTrip::emissions_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QByteArray>("signal");
    // Emissions{{}} means one emission without arguments, Emissions{} means none at all.
    QTest::addColumn<Emissions>("expected"); // the arguments of each emission

    // Where the value changes, the setter's own emission comes first.
    QTest::newRow("spin box finished") << "spinCount" << QByteArray(SIGNAL(editingFinished())) << Emissions{{}};
    // The change from 0 to -3 makes the setter emit once; applyParameters then sends the signal
    // again itself, hence two entries. editingFinished above is not sent by a setter and so comes
    // once.
    QTest::newRow("spin box value") << "spinCount" << QByteArray(SIGNAL(valueChanged(int))) << Emissions{{-3}, {-3}};
    QTest::newRow("nested spin box") << "spinInner" << QByteArray(SIGNAL(valueChanged(int))) << Emissions{{7}, {7}};
    QTest::newRow("double finished") << "doubleGain" << QByteArray(SIGNAL(editingFinished())) << Emissions{{}};
    QTest::newRow("double value") << "doubleGain" << QByteArray(SIGNAL(valueChanged(double)))
                                  << Emissions{{1.5}, {1.5}};
    QTest::newRow("combo text") << "comboMode" << QByteArray(SIGNAL(currentTextChanged(QString)))
                                << Emissions{{"burst"}, {"burst"}};
    QTest::newRow("combo index") << "comboMode" << QByteArray(SIGNAL(currentIndexChanged(int)))
                                 << Emissions{{2}, {2}};
    QTest::newRow("combo index text") << "comboMode" << QByteArray(SIGNAL(currentIndexChanged(QString)))
                                      << Emissions{{"burst"}, {"burst"}};
    // The index is -1 before and after, so the setter stays silent and only the emission made by
    // playback is left.
    QTest::newRow("empty combo, unchanged") << "comboEmpty" << QByteArray(SIGNAL(currentIndexChanged(int)))
                                            << Emissions{{-1}};
    // setChecked does not send clicked, so the single emission is playback's own. Its argument is
    // false for both radio buttons, although radioFar ends up checked.
    QTest::newRow("radio button checked") << "radioFar" << QByteArray(SIGNAL(clicked(bool))) << Emissions{{false}};
    QTest::newRow("radio button unchecked") << "radioNear" << QByteArray(SIGNAL(clicked(bool)))
                                            << Emissions{{false}};
    QTest::newRow("slider") << "sliderLevel" << QByteArray(SIGNAL(valueChanged(int))) << Emissions{{40}, {40}};
    QTest::newRow("check box clicked") << "checkFilter" << QByteArray(SIGNAL(clicked(bool))) << Emissions{{true}};
    // 2 is Qt::Checked: stateChanged carries the state, not a bool.
    QTest::newRow("check box state") << "checkFilter" << QByteArray(SIGNAL(stateChanged(int)))
                                     << Emissions{{2}, {2}};
    QTest::newRow("line edit") << "editName" << QByteArray(SIGNAL(editingFinished())) << Emissions{{}};
    QTest::newRow("empty line edit") << "editEmpty" << QByteArray(SIGNAL(editingFinished())) << Emissions{{}};
    QTest::newRow("checkable group box") << "groupCheckable" << QByteArray(SIGNAL(clicked(bool)))
                                         << Emissions{{false}};
    // Reached only through the pair writeAndLoad adds by hand. The argument is false although the
    // pair's value is "1".
    QTest::newRow("plain group box") << "groupPlain" << QByteArray(SIGNAL(clicked(bool))) << Emissions{{false}};
    QTest::newRow("no pair: value") << "spinStranger" << QByteArray(SIGNAL(valueChanged(int))) << Emissions{};
    QTest::newRow("no pair: finished") << "spinStranger" << QByteArray(SIGNAL(editingFinished())) << Emissions{};
    // Qt gives this object name to the line edit inside a spin box. The writer makes no pair for
    // it, so playback must not signal on it.
    QTest::newRow("spin box editor") << "qt_spinbox_lineedit" << QByteArray(SIGNAL(editingFinished()))
                                     << Emissions{};
}

void TestParamRoundTrip::emissions()
{
    QFETCH(QString, widget);
    QFETCH(QByteArray, signal);
    QFETCH(Emissions, expected);

    qPlaybackParams params;
    writeAndLoad(params);
    paramForm form;
    (new QSpinBox(&form))->setObjectName("spinStranger");
    QObject *target = form.findChild<QWidget *>(widget);
    QVERIFY(target);
    // Attached before applyParameters, or the setter's own emission would be missed. isValid is
    // false when the widget has no such signal, which catches a mistyped row.
    QSignalSpy spy(target, signal.constData());
    QVERIFY(spy.isValid());
    QVERIFY(params.applyParameters(&form));
    QCOMPARE(Emissions(spy), expected);
}

void TestParamRoundTrip::textsSurvive_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("markup") << "<tag a=\"v\"> & 'q'" << "<tag a=\"v\"> & 'q'";
    // XML readers turn a raw line end or tab in an attribute into a blank, so these texts survive
    // only if written as character references.
    QTest::newRow("line ends") << "one\ntwo\r\nthree\r" << "one\ntwo\r\nthree\r";
    QTest::newRow("tab and blanks") << "  \tpadded  " << "  \tpadded  ";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("µ ü 中 \xF0\x9F\x98\x80") << QString::fromUtf8("µ ü 中 \xF0\x9F\x98\x80");
    // XML 1.0 has no way to carry U+000B, not even as a reference, so "a", U+000B, "b" comes back
    // as "ab".
    QTest::newRow("vertical tab left out") << QString("a") + QChar(0x0b) + "b" << "ab";
    QTest::newRow("empty") << "" << "";
}

void TestParamRoundTrip::textsSurvive()
{
    QFETCH(QString, value);
    QFETCH(QString, expected);

    qRecordParams writer("texts");
    // The neighbours show that a difficult text does not damage the pairs around it. Their names
    // sort before and after "text", so the saved order equals the order of adding.
    QVERIFY(writer.addParameter("before", "1") && writer.addParameter("text", value)
            && writer.addParameter("zafter", "2"));
    QCOMPARE(writer.saveParameterFile(path("texts.ipf")), path("texts.ipf"));
    qPlaybackParams reader;
    QCOMPARE(reader.chooseParameterFile(path("texts.ipf")), path("texts.ipf"));
    QCOMPARE(reader.getParameters(), (ParameterList{{"before", "1"}, {"text", expected}, {"zafter", "2"}}));
}

// The moc output is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
ORQ_REGISTER_TEST(TestParamRoundTrip)
#include "test_paramroundtrip.moc"
