#pragma once
// A print system of the test's own: takes or refuses jobs as the test says, and keeps what
// it was given. With the real printer back end (usePrinterDevices) and the test's queue
// list, a document goes the whole road to the print system without a daemon.
#include <QFile>
#include <QList>

#include "platform/PrinterSystem.h"

class PrintSystemStandIn : public PrintSystem {
public:
    struct Job {
        QString queue;
        bool raw = false;
        QByteArray data;  // the raw bytes, or the PDF file's content
        QString media;
        int copies = 1;
    };
    PrintOutcome etat;     // the answer of check()
    PrintOutcome reponse;  // the answer to a job
    QList<Job> jobs;

    QueueListing queues() override { return {}; }
    QueuePaper paper(const QString&) override { return {}; }
    PrintOutcome check(const QString&) override { return etat; }
    PrintOutcome submitPdf(const QString& queue, const QString& file, const QString& media, int copies,
                           const QString&) override
    {
        if (!reponse.accepted())
            return reponse;
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        jobs.append({queue, false, f.readAll(), media, copies});
        return reponse;
    }
    PrintOutcome submitRaw(const QString& queue, const QByteArray& bytes, const QString&) override
    {
        if (!reponse.accepted())
            return reponse;
        jobs.append({queue, true, bytes, {}, 1});
        return reponse;
    }
};
