// The playback control bar: a window of its own from which the user picks a
// recording (or a recent one), starts, pauses, steps, rewinds and seeks. It
// never calls the engine: every request leaves as a signal, and what it shows
// arrives through its four public slots.
#ifndef QUORVISTA_PLAYBACKCONTROL_H
#define QUORVISTA_PLAYBACKCONTROL_H

#include <QString>
#include <QStringList>
#include <QWidget>

class QCloseEvent;

namespace Ui {
class playbackControl;
}

class playbackControl : public QWidget
{
    Q_OBJECT
public:
    playbackControl();
    ~playbackControl() override;

    // The organisation domain set with the process-wide names.
    static const char organisationDomain[];

signals:
    void signalChangeCycleTime(int ms);
    void signalSetFrameNr(int frameNumber);
    void signalPlaybackStart();
    void signalPlaybackPause();
    void signalNextFrame();
    void signalPreviousFrame();
    void signalRewind();
    void signalSameFrame(); // part of the engine's interface; the bar never asks for it
    void signalSetAutoRewind(bool enable);
    void signalSetReadyForNextFrameFlag(bool state);
    void signalPlaybackClose();
    void signalChooseFile();
    void signalLoadFile(QString fileName);
    void signalResetPostprocessing();

public slots:
    void slotSetFileInfo(int frames, int cycleTime);
    void slotSetCurrentFrame(int frameNumber);
    void slotFileValid(QString fileName, bool valid);
    void slotSetCycleTime(int ms);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_bStart_clicked();
    void on_sPosition_sliderMoved(int position);
    void on_bStepBack_clicked();
    void on_bStepForward_clicked();
    void on_bRewind_clicked();
    void on_cycleTime_editingFinished();
    void on_bFile_clicked();
    void on_pushButton_clicked();
    void on_cbFile_currentIndexChanged(int index);
    void on_pbGoToFrame_clicked();
    void on_cbAutoRewind_clicked(bool checked);

private:
    void addRecentFile(const QString &fileName);
    QStringList readRecentFiles();
    void fillFileCombo();

    Ui::playbackControl *ui;
    bool playing = false;
    double frameTimeMs = 0.1; // the loaded recording's cycle time, for the elapsed time
};

#endif
