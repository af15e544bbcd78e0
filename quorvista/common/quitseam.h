// The one place where the program ends its event loop: the Quit action, the
// main window's close and the outer window call it. By default it calls
// QCoreApplication::quit(); a test installs a QuitScript, which counts the
// calls instead (a real quit() outside exec() makes every later
// QEventLoop::exec() in the process return at once).
#ifndef QUORVISTA_QUITSEAM_H
#define QUORVISTA_QUITSEAM_H

class QuitSeam
{
public:
    static void quit();
};

// Installed by a test for its lifetime; scripts nest, the innermost counts.
// GUI thread only.
class QuitScript
{
public:
    QuitScript();
    ~QuitScript();
    QuitScript(const QuitScript &) = delete;
    QuitScript &operator=(const QuitScript &) = delete;

    int count() const { return calls; }

private:
    friend class QuitSeam;
    QuitScript *outer;
    int calls = 0;
};

#endif
