// Acting on a dialog that the seam hands to a scripted answer: fill a line
// edit and click a button by object name, as a user would.
#ifndef CAMERAS_DIALOGTESTSUPPORT_H
#define CAMERAS_DIALOGTESTSUPPORT_H

#include "dialogseam.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace dialogtest {

inline bool fill(QDialog &dialog, const char *lineEdit, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(lineEdit));
    if (!edit)
        return false;
    edit->setText(text);
    return true;
}

inline QString textOf(const QDialog &dialog, const char *lineEdit)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(lineEdit));
    return edit ? edit->text() : QStringLiteral("<no %1>").arg(QLatin1String(lineEdit));
}

// Clicks the button and answers the result the dialog then holds.
inline int click(QDialog &dialog, const char *button)
{
    auto *b = dialog.findChild<QPushButton *>(QLatin1String(button));
    if (!b)
        return -1;
    dialog.setResult(QDialog::Rejected);
    b->click();
    return dialog.result();
}

// A login answered with these credentials through its own Ok.
inline std::function<int(QDialog &)> login(const QString &user, const QString &password)
{
    return [user, password](QDialog &d) {
        fill(d, "lineEditUsername", user);
        fill(d, "lineEditPassword", password);
        return click(d, "pushButtonOk");
    };
}

inline std::function<int(QDialog &)> cancelLogin()
{
    return [](QDialog &d) {
        fill(d, "lineEditUsername", QStringLiteral("typed"));
        fill(d, "lineEditPassword", QStringLiteral("typed"));
        return click(d, "pushButtonCancel");
    };
}

// Object names of the first n widgets that take focus, in tab order.
inline QStringList tabOrder(QWidget *first, int n)
{
    QStringList names;
    QWidget *w = first;
    for (int i = 0; i < n && w; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        names << w->objectName();
    }
    return names;
}

// The message boxes asked, as "title|text".
inline QStringList boxes(const DialogScript &script)
{
    QStringList out;
    for (const DialogSeam::Request &r : script.asked()) {
        if (r.kind == DialogSeam::Kind::Message)
            out << r.caption + QLatin1Char('|') + r.text;
    }
    return out;
}

} // namespace dialogtest

#endif
