#pragma once
// Receipt rolls on the tests' private CUPS whose size keywords do not spell their size: a
// 58 mm roll (164 x 600 pt) and an 80 mm roll (227 x 842 pt), each the default paper of its
// own driver, which hands its device the PDF CUPS made of the job. What a customer is handed
// is read back from that PDF: every figure whole, no word past the roll's right edge.
#include <QByteArray>
#include <QString>
#include <QStringList>

class PrivateCups;

struct RouleauCups {
    QString file;         // the queue's name
    QString description;  // what a printer setting names
    double largeurPt = 0;
};

// Installs both rolls; empty when the daemon would not take them.
QList<RouleauCups> installeRouleaux(PrivateCups& cups);

// The faults of a printed document (a PDF): a page not as wide as the roll, a word past its
// right edge, one of `chiffres` not printed as a whole word; empty when the document is whole.
QStringList fautesRouleau(const QByteArray& pdf, const RouleauCups& rouleau, const QStringList& chiffres);
// The same for what the roll's device received last from CUPS, once every job is done.
QStringList fautesRouleau(PrivateCups& cups, const RouleauCups& rouleau, const QStringList& chiffres);
