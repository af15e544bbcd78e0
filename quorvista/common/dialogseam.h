// The one place where the program shows modal dialogs: file dialogs and
// message boxes. By default the real Qt dialogs run; a test installs a
// DialogScript, which answers from a queue and records what was asked.
#ifndef QUORVISTA_DIALOGSEAM_H
#define QUORVISTA_DIALOGSEAM_H

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

class DialogSeam
{
public:
    enum class Kind { SaveFile, OpenFile, Message, Dialog };

    // What the caller asks for. File dialogs use caption, directory,
    // selectedFile, filter and defaultSuffix; message boxes use caption as
    // the title, icon, text, informativeText, windowIcon and the buttons.
    struct Request {
        Kind kind = Kind::Message;
        QWidget *parent = nullptr;
        QString caption;
        QString directory;
        QString selectedFile;
        QString filter;
        QString defaultSuffix;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QString informativeText;
        QString windowIcon;
        QMessageBox::StandardButtons buttons = QMessageBox::NoButton; // none: Qt adds OK
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };

    // accepted false: cancelled. accepted with an empty file: the dialog
    // was accepted without a selected file.
    struct FileAnswer {
        bool accepted = false;
        QString file;
    };

    // Save dialog: any file, accept mode save, the dialog's own overwrite
    // confirmation, defaultSuffix appended to a name without suffix.
    static FileAnswer saveFile(Request request);
    // Open dialog for one existing file.
    static FileAnswer openFile(Request request);
    // Message box; returns the button pressed.
    static QMessageBox::StandardButton message(Request request);

    // Runs a dialog of our own (a chooser, a login) modally and returns its
    // result (QDialog::Accepted / Rejected). The request records its window
    // title as caption and its parent.
    static int runDialog(QDialog &dialog);

    // Short forms for the common boxes (no parent, OK only).
    static void warning(const QString &title, const QString &text);
    static void information(const QString &title, const QString &text);
    static void critical(const QString &title, const QString &text);
    static QMessageBox::StandardButton question(const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons
                                                = QMessageBox::Yes | QMessageBox::No,
                                                QWidget *parent = nullptr);

    // Applies a save dialog's default suffix the way QFileDialog does.
    static QString withDefaultSuffix(const QString &file, const QString &suffix);
};

// Installed by a test for its lifetime: while one exists no real dialog is
// shown. Answers are taken in order; an empty queue answers "cancel"
// (Cancel, else No, else the first offered button, else OK). Scripts nest:
// the innermost one answers and records.
// Dialogs run in the GUI thread; the script is guarded all the same.
class DialogScript
{
public:
    DialogScript();
    ~DialogScript();
    DialogScript(const DialogScript &) = delete;
    DialogScript &operator=(const DialogScript &) = delete;

    void answerFile(const QString &file);   // accepted with this file ("" = no file)
    void answerCancel();                    // a file dialog cancelled
    void answerButton(QMessageBox::StandardButton button);
    // Answers a runDialog: the function acts on the real dialog (fills
    // fields, clicks buttons) and returns the dialog's result. A runDialog
    // whose answer is of another kind, or with an empty queue, is Rejected.
    void answerDialog(std::function<int(QDialog &)> act);

    // Runs each time a dialog is asked for, before it is answered, in the
    // asking thread and outside the script's lock: a test can see what the
    // caller holds while its dialog would be open, or act in the meantime.
    void onAsk(std::function<void(const DialogSeam::Request &)> hook);

    QList<DialogSeam::Request> asked() const;
    int pending() const;                    // answers not yet used
    void clear();
};

#endif
