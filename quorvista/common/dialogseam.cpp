/*
 * Sends each request for a modal dialog either to Qt or to a queue of scripted answers. The asking
 * methods mark the request with its kind and hand it to takeScripted: false means that no script
 * is installed and the real dialog runs, true means that the result must come from the script.
 * DialogScript objects hold no data of their own; they work on one process-wide ScriptState behind
 * a mutex. Answers have to be queued before the question is asked, or at the latest by the hook,
 * because an empty queue cancels at once instead of waiting.
 */
#include "dialogseam.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QQueue>

namespace {

// One queued answer of three kinds: a file answer when isFile is set, a dialog answer when the
// function is set, otherwise a button.
struct ScriptedAnswer {
    bool isFile = false;
    std::function<int(QDialog &)> dialog; // set: an answer for runDialog
    DialogSeam::FileAnswer file;
    QMessageBox::StandardButton button = QMessageBox::NoButton;
};

using AskHook = std::function<void(const DialogSeam::Request &)>;

struct ScriptLevel {
    QQueue<ScriptedAnswer> answers;
    QList<DialogSeam::Request> asked;
    AskHook hook;
};

// The innermost script lives directly in these fields; outer is a stack of the suspended ones,
// with the nearest at the end.
struct ScriptState {
    QMutex mutex;
    bool installed = false;
    QQueue<ScriptedAnswer> answers;
    QList<DialogSeam::Request> asked;
    AskHook hook;
    QList<ScriptLevel> outer; // scripts further out, while an inner one runs
};

ScriptState &script()
{
    // Built on first use, so it does not depend on the initialisation order of other statics.
    static ScriptState state;
    return state;
}

// True when a script is installed; then *answer holds the next answer, if any.
bool takeScripted(const DialogSeam::Request &request, bool *have, ScriptedAnswer *answer)
{
    ScriptState &s = script();
    std::function<void(const DialogSeam::Request &)> hook;
    {
        QMutexLocker lock(&s.mutex);
        if (!s.installed)
            return false;
        s.asked.append(request);
        // The hook is copied under the lock and run after it is released. The mutex is not
        // recursive, so a hook that calls asked(), pending() or an answer method would otherwise
        // deadlock.
        hook = s.hook;
    }
    if (hook)
        hook(request);
    // The queue is read only after the hook has run, so an answer that the hook adds can serve
    // this very request. The answer is taken out whatever its kind; a caller that cannot use it
    // has still used it up.
    QMutexLocker lock(&s.mutex);
    *have = !s.answers.isEmpty();
    if (*have)
        *answer = s.answers.dequeue();
    return true;
}

QMessageBox::StandardButton cancelButton(QMessageBox::StandardButtons offered)
{
    if (offered == QMessageBox::NoButton)
        return QMessageBox::Ok;
    // Order decides here: Yes | No gives No, and Yes | No | Cancel gives Cancel.
    for (auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort, QMessageBox::Close}) {
        if (offered & b)
            return b;
    }
    // Tries the button flags from the lowest bit up, so "first" means the lowest enum value, not
    // the position on screen. Save | Discard gives Save.
    for (unsigned bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1) {
        if (offered & bit)
            return static_cast<QMessageBox::StandardButton>(bit);
    }
    return QMessageBox::Ok;
}

} // namespace

QString DialogSeam::withDefaultSuffix(const QString &file, const QString &suffix)
{
    // Whatever follows the last dot counts as a suffix: with "csv", "run" becomes "run.csv" but
    // "run.v2" stays as it is. An empty name stays empty, which keeps "accepted without a file"
    // recognisable.
    if (file.isEmpty() || suffix.isEmpty() || !QFileInfo(file).suffix().isEmpty())
        return file;
    return file + QLatin1Char('.') + suffix;
}

DialogSeam::FileAnswer DialogSeam::saveFile(Request request)
{
    request.kind = Kind::SaveFile;
    bool have = false;
    ScriptedAnswer scripted;
    if (takeScripted(request, &have, &scripted)) {
        // An answer of another kind counts as a cancelled dialog.
        if (!have || !scripted.isFile)
            return {};
        FileAnswer a = scripted.file;
        if (a.accepted)
            a.file = withDefaultSuffix(a.file, request.defaultSuffix);
        return a;
    }

    QFileDialog dialog(request.parent, request.caption, request.directory, request.filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!request.selectedFile.isEmpty())
        dialog.selectFile(request.selectedFile);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    FileAnswer answer;
    if (dialog.exec() != QDialog::Accepted)
        return answer;
    answer.accepted = true;
    // value(0) yields an empty string when nothing is selected, where at(0) would require an
    // entry.
    answer.file = dialog.selectedFiles().value(0);
    return answer;
}

DialogSeam::FileAnswer DialogSeam::openFile(Request request)
{
    request.kind = Kind::OpenFile;
    bool have = false;
    ScriptedAnswer scripted;
    if (takeScripted(request, &have, &scripted)) {
        if (!have || !scripted.isFile)
            return {};
        return scripted.file;
    }
    FileAnswer answer;
    answer.file = QFileDialog::getOpenFileName(request.parent, request.caption, request.directory,
                                               request.filter);
    // The static Qt function returns only a name, so an empty name is the one sign of cancelling.
    // A scripted answer can still be accepted with an empty file.
    answer.accepted = !answer.file.isEmpty();
    return answer;
}

QMessageBox::StandardButton DialogSeam::message(Request request)
{
    request.kind = Kind::Message;
    bool have = false;
    ScriptedAnswer scripted;
    if (takeScripted(request, &have, &scripted)) {
        // The scripted button is returned without comparing it with the buttons on offer. File and
        // dialog answers end in the cancel button instead.
        if (have && !scripted.isFile && !scripted.dialog)
            return scripted.button;
        return cancelButton(request.buttons);
    }

    QMessageBox box(request.icon, request.caption, request.text, request.buttons, request.parent);
    if (!request.informativeText.isEmpty())
        box.setInformativeText(request.informativeText);
    if (!request.windowIcon.isEmpty())
        box.setWindowIcon(QIcon(request.windowIcon));
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    const int result = box.exec();
    // Without requested buttons Qt adds OK, so the result is OK however the box was closed;
    // cancelButton answers the same for a script.
    if (request.buttons == QMessageBox::NoButton)
        return QMessageBox::Ok;
    return static_cast<QMessageBox::StandardButton>(result);
}

int DialogSeam::runDialog(QDialog &dialog)
{
    Request request;
    request.kind = Kind::Dialog;
    request.parent = dialog.parentWidget();
    request.caption = dialog.windowTitle();
    bool have = false;
    ScriptedAnswer scripted;
    if (takeScripted(request, &have, &scripted)) {
        if (!have || !scripted.dialog)
            return QDialog::Rejected;
        // The function gets the caller's dialog without exec() having been called, and its return
        // value takes the place of the exec() result.
        return scripted.dialog(dialog);
    }
    return dialog.exec();
}

namespace {
void simpleBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    DialogSeam::Request r;
    r.icon = icon;
    r.caption = title;
    r.text = text;
    r.buttons = QMessageBox::Ok;
    DialogSeam::message(r);
}
} // namespace

void DialogSeam::warning(const QString &title, const QString &text)
{
    simpleBox(QMessageBox::Warning, title, text);
}

void DialogSeam::information(const QString &title, const QString &text)
{
    simpleBox(QMessageBox::Information, title, text);
}

void DialogSeam::critical(const QString &title, const QString &text)
{
    simpleBox(QMessageBox::Critical, title, text);
}

QMessageBox::StandardButton DialogSeam::question(const QString &title, const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QWidget *parent)
{
    Request r;
    r.parent = parent;
    r.icon = QMessageBox::Question;
    r.caption = title;
    r.text = text;
    r.buttons = buttons;
    return message(r);
}

// Scripts nest: an inner one answers until it goes, then the outer one
// carries on with its own queue, record and hook.
DialogScript::DialogScript()
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    // Saves the running script's level before the fields are emptied for the new one.
    if (s.installed)
        s.outer.append({s.answers, s.asked, s.hook});
    s.installed = true;
    s.answers.clear();
    s.asked.clear();
    s.hook = nullptr;
}

DialogScript::~DialogScript()
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    s.answers.clear();
    s.asked.clear();
    s.hook = nullptr;
    if (s.outer.isEmpty()) {
        s.installed = false;
        return;
    }
    // Takes back the level saved last, so nested scripts must be destroyed in reverse order of
    // creation, as local objects are.
    const ScriptLevel level = s.outer.takeLast();
    s.answers = level.answers;
    s.asked = level.asked;
    s.hook = level.hook;
}

namespace {
void enqueue(const ScriptedAnswer &answer)
{
    // The answer goes to the innermost script, even when the call is made on an outer DialogScript
    // object.
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    s.answers.enqueue(answer);
}
} // namespace

void DialogScript::answerFile(const QString &file)
{
    ScriptedAnswer a;
    a.isFile = true;
    a.file.accepted = true;
    a.file.file = file;
    enqueue(a);
}

void DialogScript::answerCancel()
{
    // accepted stays false. The same entry also cancels a message box or a runDialog, since
    // neither accepts a file answer.
    ScriptedAnswer a;
    a.isFile = true;
    enqueue(a);
}

void DialogScript::answerButton(QMessageBox::StandardButton button)
{
    ScriptedAnswer a;
    a.button = button;
    enqueue(a);
}

void DialogScript::answerDialog(std::function<int(QDialog &)> act)
{
    ScriptedAnswer a;
    a.dialog = std::move(act);
    enqueue(a);
}

void DialogScript::onAsk(std::function<void(const DialogSeam::Request &)> hook)
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    s.hook = std::move(hook);
}

QList<DialogSeam::Request> DialogScript::asked() const
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    return s.asked;
}

int DialogScript::pending() const
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    return s.answers.size();
}

// Empties the current level only. The script stays installed, so real dialogs remain off and later
// questions are answered with cancel.
void DialogScript::clear()
{
    ScriptState &s = script();
    QMutexLocker lock(&s.mutex);
    s.answers.clear();
    s.asked.clear();
    s.hook = nullptr;
}
