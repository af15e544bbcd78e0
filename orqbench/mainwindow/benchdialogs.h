// Where Orqbench shows its modal dialogs: the firmware file dialog, the
// result box of a firmware update and the error-table dialog. By default
// the real dialogs run; a test installs a BenchDialogScript, which answers
// in their place and records what was asked. GUI thread only.
#ifndef ORQBENCH_BENCHDIALOGS_H
#define ORQBENCH_BENCHDIALOGS_H

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class QDialog;

class BenchDialogs
{
public:
    enum class Kind { OpenFile, Message, Dialog };

    struct Request {
        Kind kind = Kind::Message;
        QString caption;    // dialog or box title
        QString directory;  // file dialog
        QString filter;     // file dialog
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;       // message box
    };

    // One existing file, or an empty string when cancelled.
    static QString openFile(const QString &caption, const QString &directory, const QString &filter);
    // A box without parent and with the single button OK.
    static void message(QMessageBox::Icon icon, const QString &title, const QString &text);
    // Runs one of our own dialogs modally; returns its result.
    static int runDialog(QDialog &dialog);
};

// While one exists no real dialog is shown. Answers are used in order; with
// none left a file dialog is cancelled and a dialog rejected. Not nested.
class BenchDialogScript
{
public:
    BenchDialogScript();
    ~BenchDialogScript();
    BenchDialogScript(const BenchDialogScript &) = delete;
    BenchDialogScript &operator=(const BenchDialogScript &) = delete;

    void answerFile(const QString &file);
    void answerCancel();
    // Stands in for the dialog's exec(): reads or works the real dialog.
    void answerDialog(std::function<int(QDialog &)> act);
    // Runs for every request before it is answered.
    void onAsk(std::function<void(const BenchDialogs::Request &)> hook);

    QList<BenchDialogs::Request> asked() const;
};

#endif
