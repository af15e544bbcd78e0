// Points the C standard output and error streams at a file for a while and
// puts them back afterwards, so the firmware download's log lines land in
// the log while the rest of the process keeps working streams.
#ifndef STDSTREAMREDIRECT_H
#define STDSTREAMREDIRECT_H

class StdStreamRedirect
{
public:
    StdStreamRedirect() = default;
    ~StdStreamRedirect();
    StdStreamRedirect(const StdStreamRedirect &) = delete;
    StdStreamRedirect &operator=(const StdStreamRedirect &) = delete;

    // Redirects both streams onto fileDescriptor (which stays owned by the
    // caller); unbuffered, so every line reaches the file at once.
    // False, and nothing changed, when the streams could not be saved.
    bool begin(int fileDescriptor);
    // Flushes and restores the original streams. Safe to call twice.
    void end();
    bool isActive() const { return m_active; }

private:
    int m_savedOut = -1;
    int m_savedErr = -1;
    bool m_active = false;
};

#endif
