#include "qplaybackparams.h"

#include "dialogseam.h"
#include "lastdirectory.h"
#include "safefile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>

namespace {
const char kDirectoryKey[] = "playback params dir";

using FirstValues = QHash<QString, QString>;

// Sets every descendant of root of type W that a pair names. The slots run
// by the emissions may delete widgets further down the list.
template <typename W, typename F>
void apply(QObject *root, const FirstValues &values, F setAndEmit)
{
    QList<QPointer<W>> widgets;
    for (W *widget : root->findChildren<W *>())
        widgets.append(widget);
    for (const QPointer<W> &widget : widgets) {
        if (!widget)
            continue;
        const auto found = values.constFind(widget->objectName());
        if (found != values.constEnd())
            setAndEmit(widget.data(), found.value());
    }
}

bool isOn(const QString &value)
{
    return value.toInt() != 0;
}
} // namespace

qPlaybackParams::qPlaybackParams() : QWidget(nullptr) {}

qPlaybackParams::~qPlaybackParams()
{
    reader.clear();
    file.close();
}

bool qPlaybackParams::slotLoadFile(const QString &fileName)
{
    loaded = false;
    reader.clear();
    file.close();
    // A FIFO or a device would block the open or never end.
    if (!safefile::openRegularForReading(file, fileName, nullptr, QIODevice::Text))
        return false;
    if (!paramfile::read(file, reader, &pairs)) {
        file.close();
        reader.clear();
        return false;
    }
    loaded = true;
    return true;
}

QString qPlaybackParams::chooseParameterFile(const QString &fileName)
{
    QMutexLocker lock(&mutex);
    QString name = fileName;
    if (name.isEmpty() || !QFileInfo::exists(name)) {
        DialogSeam::Request request;
        request.caption = QStringLiteral("Choose parameter file");
        request.directory = loadLastDirectory(QString::fromLatin1(kDirectoryKey));
        request.filter = QStringLiteral("Parameter (*.ipf)");
        name = DialogSeam::openFile(request).file;
    }
    saveLastDirectory(QString::fromLatin1(kDirectoryKey), name);
    return slotLoadFile(name) ? name : QString();
}

ParameterList qPlaybackParams::getParameters()
{
    QMutexLocker lock(&mutex);
    return loaded ? pairs : ParameterList();
}

QString qPlaybackParams::getParameterValue(const QString &id)
{
    QMutexLocker lock(&mutex);
    if (!loaded)
        return QString();
    for (const ParameterPair &pair : qAsConst(pairs)) {
        if (pair.first == id)
            return pair.second;
    }
    return QString();
}

bool qPlaybackParams::applyParameters(QObject *root)
{
    QMutexLocker lock(&mutex);
    if (!loaded || !root)
        return false;
    // An empty id names no widget, not every unnamed one.
    FirstValues values;
    for (const ParameterPair &pair : qAsConst(pairs)) {
        if (!pair.first.isEmpty() && !values.contains(pair.first))
            values.insert(pair.first, pair.second);
    }

    apply<QSpinBox>(root, values, [](QSpinBox *w, const QString &v) {
        w->setValue(v.toInt());
        emit w->editingFinished();
        emit w->valueChanged(w->value());
    });
    apply<QDoubleSpinBox>(root, values, [](QDoubleSpinBox *w, const QString &v) {
        w->setValue(v.toDouble());
        emit w->editingFinished();
        emit w->valueChanged(w->value());
    });
    apply<QComboBox>(root, values, [](QComboBox *w, const QString &v) {
        w->setCurrentIndex(v.toInt());
        const QString text = w->currentText();
        emit w->currentTextChanged(text);
        emit w->currentIndexChanged(w->currentIndex());
        // The text overload is deprecated: reach it by name.
        QMetaObject::invokeMethod(w, "currentIndexChanged", Qt::DirectConnection, Q_ARG(QString, text));
    });
    apply<QRadioButton>(root, values, [](QRadioButton *w, const QString &v) {
        w->setChecked(isOn(v));
        emit w->clicked(false);
    });
    apply<QSlider>(root, values, [](QSlider *w, const QString &v) {
        w->setValue(v.toInt());
        emit w->valueChanged(w->value());
        w->releaseMouse();
    });
    apply<QLabel>(root, values, [](QLabel *w, const QString &v) { w->setText(v); });
    apply<QCheckBox>(root, values, [](QCheckBox *w, const QString &v) {
        w->setChecked(isOn(v));
        emit w->clicked(w->checkState() != Qt::Unchecked);
        emit w->stateChanged(w->checkState());
    });
    apply<QLineEdit>(root, values, [](QLineEdit *w, const QString &v) {
        w->setText(v);
        emit w->editingFinished();
    });
    apply<QGroupBox>(root, values, [](QGroupBox *w, const QString &v) {
        w->setChecked(isOn(v));
        emit w->clicked(w->isChecked());
    });
    return true;
}
