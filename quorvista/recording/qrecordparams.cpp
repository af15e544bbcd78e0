#include "qrecordparams.h"

#include "dialogseam.h"
#include "lastdirectory.h"
#include "safefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace {
const char kDirectoryKey[] = "recording params dir";

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Adds a pair for every descendant of root of type W that `wanted` lets
// through (all of them when it is null).
template <typename W, typename F>
void collect(qRecordParams &params, QObject *root, F valueOf, bool (*wanted)(const W *) = nullptr)
{
    for (W *widget : root->findChildren<W *>()) {
        if (!wanted || wanted(widget))
            params.addParameter(widget->objectName(), valueOf(widget));
    }
}

// The editors inside spin boxes belong to their spin box.
bool ownLineEdit(const QLineEdit *w)
{
    return w->objectName() != QLatin1String("qt_spinbox_lineedit");
}
} // namespace

qRecordParams::qRecordParams(const QString &id_) : QWidget(nullptr), id(id_)
{
    const QDateTime opened = QDateTime::currentDateTime();
    // An unusable TMPDIR gives an empty temp path: never fall back to "/".
    const QString tempDir = QDir::tempPath();
    if (tempDir.isEmpty())
        return;
    // The id names the file but must not lead out of the temporary directory.
    const QString stem = tempDir + QDir::separator() + opened.toString(QStringLiteral("yyyyMMdd_hhmmss"))
                         + QLatin1Char('_') + paramfile::fileNamePart(id) + QStringLiteral("_Parameter");
    // Exclusive and private: a planted link is never followed, a clash
    // takes the next number.
    tempFileName = safefile::createUnique(file, stem, QStringLiteral(".ipf"), 99, nullptr, QIODevice::Text);
    if (tempFileName.isEmpty())
        return;
    writer.setDevice(&file);
    paramfile::writeStart(writer, opened, id);
    active = true;
}

qRecordParams::~qRecordParams()
{
    saveParameterFile(QString());
}

bool qRecordParams::isActive() const
{
    return active;
}

void qRecordParams::setActive(bool active_)
{
    active = active_;
}

bool qRecordParams::addParameter(const QString &id_, const QString &value)
{
    QMutexLocker lock(&mutex);
    if (!active || id_.isEmpty())
        return false;
    pairs.append({id_, value});
    return true;
}

bool qRecordParams::addParameters(const ParameterList &list)
{
    for (const ParameterPair &pair : list) {
        if (!addParameter(pair.first, pair.second))
            return false;
    }
    return true;
}

bool qRecordParams::collectParameters(QObject *root, int typeMask)
{
    if (!root)
        return false;
    // Integers as the plain decimal text, doubles with ten decimals.
    if (typeMask & SpinBox)
        collect<QSpinBox>(*this, root, [](QSpinBox *w) { return QString::number(w->value()); });
    if (typeMask & DoubleSpinBox)
        collect<QDoubleSpinBox>(*this, root, [](QDoubleSpinBox *w) { return QString::number(w->value(), 'f', 10); });
    if (typeMask & ComboBox)
        collect<QComboBox>(*this, root, [](QComboBox *w) { return QString::number(w->currentIndex()); });
    if (typeMask & CheckBox)
        collect<QCheckBox>(*this, root, [](QCheckBox *w) { return flag(w->isChecked()); });
    if (typeMask & Slider)
        collect<QSlider>(*this, root, [](QSlider *w) { return QString::number(w->value()); });
    if (typeMask & Label)
        collect<QLabel>(*this, root, [](QLabel *w) { return w->text(); });
    if (typeMask & RadioButton)
        collect<QRadioButton>(*this, root, [](QRadioButton *w) { return flag(w->isChecked()); });
    if (typeMask & LineEdit)
        collect<QLineEdit>(*this, root, [](QLineEdit *w) { return w->text(); }, ownLineEdit);
    if (typeMask & GroupBox)
        collect<QGroupBox>(
            *this, root, [](QGroupBox *w) { return flag(w->isChecked()); },
            [](const QGroupBox *w) { return w->isCheckable(); });
    return true;
}

QString qRecordParams::finalName(const QString &targetName) const
{
    if (!targetName.isEmpty()) {
        const QFileInfo target(targetName);
        return target.absolutePath() + QDir::separator() + target.baseName() + QStringLiteral(".ipf");
    }
    DialogSeam::Request request;
    request.caption = QStringLiteral("Choose file name for parameter file...");
    request.directory = loadLastDirectory(QString::fromLatin1(kDirectoryKey));
    request.selectedFile = QFileInfo(tempFileName).fileName();
    request.defaultSuffix = QStringLiteral("ipf");
    const DialogSeam::FileAnswer answer = DialogSeam::saveFile(request);
    if (!answer.accepted)
        return QString();
    if (!answer.file.isEmpty())
        return answer.file;
    // No ':' in a file name: Windows refuses it.
    return QDir::homePath() + QDir::separator()
           + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd-hh_mm_ss_"))
           + paramfile::fileNamePart(id) + QStringLiteral("Parameter.ipf");
}

QString qRecordParams::saveParameterFile(const QString &targetName)
{
    QMutexLocker lock(&mutex);
    if (!active || !file.isOpen())
        return QString();

    paramfile::sortPairs(pairs);
    paramfile::writeFinish(writer, pairs);
    // The writer's own error flag also stands for a character XML cannot
    // carry, which it leaves out; only the file tells a failed write.
    bool written = file.error() == QFileDevice::NoError && file.flush();
    file.close();
    written = written && file.error() == QFileDevice::NoError;
    if (!written)
        return QString();

    const QString target = finalName(targetName);
    if (target.isEmpty())
        return QString();
    // The temporary file holds the only copy: it stays unless the move
    // really happened.
    const bool staysTemporary = safefile::sameFile(tempFileName, target);
    if (!safefile::replaceByMove(tempFileName, target))
        return QString();
    // Private only while it lay in the shared temporary directory.
    if (!staysTemporary)
        safefile::applyUsualMode(target);
    saveLastDirectory(QString::fromLatin1(kDirectoryKey), target);
    active = false;
    return target;
}
