#pragma once
// A print system of the test's own: a CUPS daemon started from a temporary folder with its
// own configuration, spool and log, listening on a free local port only, its queues writing
// to files in that folder. The machine's own CUPS and its configuration are never touched:
// every client program of the test speaks to this daemon (CUPS_SERVER), and the daemon goes
// with the object. Where cupsd cannot start, reason() says why and the test skips.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool running() const { return m_running; }
    QString reason() const { return m_reason; }
    QString server() const { return m_server; }  // "127.0.0.1:port"

    // A queue writing into <folder>/out/<name>, with a driver of the given paper: an office
    // printer ("A4", also offering Letter) or a roll ("X80MMY200MM").
    bool addQueue(const QString& name, const QString& description, const QString& paper);
    // A driver of the test's own: its sizes by keyword and dimensions in points, the first
    // the default; with pdf, the device receives the PDF CUPS made of the job (its pages
    // on the job's media) instead of PostScript.
    struct Size {
        QString keyword;
        int widthPt = 0;
        int heightPt = 0;
    };
    bool addQueue(const QString& name, const QString& description, const QList<Size>& sizes, bool pdf);
    // An administration program of CUPS (cupsreject, cupsdisable, …) against this daemon.
    bool admin(const QString& program, const QStringList& args);
    // Waits until the program has handed over its documents and no job of the daemon is
    // pending (at most a few seconds).
    bool waitIdle();
    // The data of every job a queue received, in order (the daemon keeps them).
    QList<QByteArray> jobData(const QString& queue);
    // What the queue's device received last (its driver's output).
    QByteArray deviceOutput(const QString& name) const;
    QString deviceFile(const QString& name) const;  // the file it is written to

    // A local port where nothing answers.
    static QString deadServer();

private:
    bool runClient(const QString& program, const QStringList& args, QString* out = nullptr);
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_cupsd;
    bool m_running = false;
    QString m_reason;
    QString m_server;
    QByteArray m_oldServer;
    bool m_hadServer = false;
};
