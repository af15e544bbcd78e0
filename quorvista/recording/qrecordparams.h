// Writes the values of a window's input widgets to a parameter file: a
// private temporary file from construction on, pairs collected from the
// widgets (or given by the caller), and at the end the sorted pairs and a
// move to the name the caller gives or the user picks.
//
// The object's mutex is held while the save dialog is open (also when the
// destructor opens it). Code that runs meanwhile, such as a dialog hook,
// must not call back into this object: the mutex is not recursive.
#ifndef QUORVISTA_QRECORDPARAMS_H
#define QUORVISTA_QRECORDPARAMS_H

#include "paramfile.h"

#include <QFile>
#include <QMutex>
#include <QString>
#include <QWidget>
#include <QXmlStreamWriter>

#include <atomic>

class qRecordParams : public QWidget
{
public:
    // Type mask bits of collectParameters, in the order they are collected.
    enum WidgetType {
        SpinBox = 0x1,
        DoubleSpinBox = 0x2,
        ComboBox = 0x4,
        CheckBox = 0x8,
        Slider = 0x10,
        Label = 0x20,
        RadioButton = 0x40,
        LineEdit = 0x80,
        GroupBox = 0x100,
    };

    // Creates the temporary file and starts the document. When that fails
    // the object stays inactive and every pair is refused.
    explicit qRecordParams(const QString &id);
    // Finishes the file (save dialog) unless that was done already.
    ~qRecordParams() override;

    bool isActive() const;
    void setActive(bool active);

    // False when inactive or id is empty. The same id may come more than once.
    bool addParameter(const QString &id, const QString &value);
    // Stops at the first refusal; true for an empty list.
    bool addParameters(const ParameterList &pairs);
    // One pair per named descendant of root of each type set in typeMask.
    // GUI thread only. False for a null root.
    bool collectParameters(QObject *root, int typeMask);

    // Writes the sorted pairs, closes the file and moves it to targetName's
    // directory as <base name>.ipf, or asks for a name when targetName is
    // empty. Returns the saved file, or "" when nothing was saved: after a
    // cancel or a failed write or move the file stays under its temporary
    // name.
    QString saveParameterFile(const QString &targetName);

private:
    QString finalName(const QString &targetName) const;

    const QString id;
    QString tempFileName;
    QMutex mutex; // guards the pairs and the file
    QFile file;
    QXmlStreamWriter writer;
    ParameterList pairs;
    std::atomic<bool> active{false};
};

#endif
