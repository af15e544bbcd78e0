/*
 * Decides for each modal request whether the real Qt dialog runs or a script answers. The three
 * static functions pack their arguments into a Request and pass it to scripted, which looks at the
 * file-wide pointer to the installed script. The script object owns that state from its
 * constructor to its destructor, so its methods work on the same queue that the static functions
 * empty.
 */
#include "benchdialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QQueue>

namespace {

struct Answer {
    bool cancel = false;
    QString file;
    std::function<int(QDialog &)> dialog;
};

struct Script {
    QQueue<Answer> answers;
    QList<BenchDialogs::Request> asked;
    std::function<void(const BenchDialogs::Request &)> hook;
};

Script *installed = nullptr;

// Records the request; true when a script answers it (*answer, when one is left).
bool scripted(const BenchDialogs::Request &request, Answer *answer, bool *have)
{
    if (!installed)
        return false;
    // Recorded before the hook runs, so the hook finds the current request at the end of asked().
    // The queue is looked at only afterwards, so an answer the hook adds can serve this same
    // request.
    installed->asked.append(request);
    if (installed->hook)
        installed->hook(request);
    *have = !installed->answers.isEmpty();
    if (*have)
        *answer = installed->answers.dequeue();
    return true;
}

} // namespace

QString BenchDialogs::openFile(const QString &caption, const QString &directory, const QString &filter)
{
    Answer answer;
    bool have = false;
    // An answer meant for a dialog is used up here too, but counts as a cancel.
    if (scripted({Kind::OpenFile, caption, directory, filter, QMessageBox::NoIcon, QString()}, &answer, &have))
        return have && !answer.cancel && !answer.dialog ? answer.file : QString();
    return QFileDialog::getOpenFileName(nullptr, caption, directory, filter);
}

void BenchDialogs::message(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    Answer answer;
    bool have = false;
    // A scripted box also takes the next answer from the queue, if there is one, and ignores its
    // content.
    if (scripted({Kind::Message, title, QString(), QString(), icon, text}, &answer, &have))
        return;
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

int BenchDialogs::runDialog(QDialog &dialog)
{
    Answer answer;
    bool have = false;
    if (scripted({Kind::Dialog, dialog.windowTitle(), QString(), QString(), QMessageBox::NoIcon, QString()}, &answer,
                 &have))
        return have && answer.dialog ? answer.dialog(dialog) : int(QDialog::Rejected);
    return dialog.exec();
}

BenchDialogScript::BenchDialogScript()
{
    Q_ASSERT(!installed);
    installed = new Script;
}

BenchDialogScript::~BenchDialogScript()
{
    delete installed;
    installed = nullptr;
}

void BenchDialogScript::answerFile(const QString &file)
{
    Answer a;
    a.file = file;
    installed->answers.enqueue(a);
}

void BenchDialogScript::answerCancel()
{
    Answer a;
    a.cancel = true;
    installed->answers.enqueue(a);
}

void BenchDialogScript::answerDialog(std::function<int(QDialog &)> act)
{
    Answer a;
    a.dialog = std::move(act);
    installed->answers.enqueue(a);
}

void BenchDialogScript::onAsk(std::function<void(const BenchDialogs::Request &)> hook)
{
    installed->hook = std::move(hook);
}

QList<BenchDialogs::Request> BenchDialogScript::asked() const
{
    return installed->asked;
}
