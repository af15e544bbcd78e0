// Reads a parameter file and puts its values back into a window's input
// widgets, matching object names against the file's ids. After setting a
// widget it emits the widget's own change signals, so that what the window
// connected to them runs as after a change by the user.
//
// chooseParameterFile holds the object's mutex while its open dialog is up,
// and applyParameters holds it while the re-emitted signals run their slots.
// Code run from there must not call back into this object's chooseParameterFile,
// getParameters, getParameterValue or applyParameters: the mutex is not
// recursive.
#ifndef QUORVISTA_QPLAYBACKPARAMS_H
#define QUORVISTA_QPLAYBACKPARAMS_H

#include "paramfile.h"

#include <QFile>
#include <QMutex>
#include <QString>
#include <QWidget>
#include <QXmlStreamReader>

class qPlaybackParams : public QWidget
{
    Q_OBJECT
public:
    qPlaybackParams();
    ~qPlaybackParams() override;

    // Loads fileName when such a file exists, else the file the user picks.
    // Returns the loaded file, or "" when nothing was loaded.
    QString chooseParameterFile(const QString &fileName);
    // The pairs in file order; empty unless loaded.
    ParameterList getParameters();
    // The value of the first pair with exactly this id; "" when none.
    QString getParameterValue(const QString &id);
    // Sets the descendants of root that a pair names and emits their change
    // signals. GUI thread only. False unless loaded (or root is null).
    bool applyParameters(QObject *root);

private slots:
    // Loads a regular file; false when it is missing, unreadable or no
    // parameter file. Takes no lock.
    bool slotLoadFile(const QString &fileName);

private:
    QMutex mutex; // guards the pairs and the loaded flag
    QFile file;   // stays open after a load
    QXmlStreamReader reader;
    ParameterList pairs;
    bool loaded = false;
};

#endif
