#pragma once
// The print of invoices and credit-sheet account statements from the invoice data file
// print.txt, each optionally with the Swiss payment slip (BVR) at the foot of its last page.
// Layout in centimetres of an A4 page (21 x 29.7 cm), stretched to the printer's page.
#include <array>
#include <cstdint>
#include <functional>

#include <QImage>
#include <QList>
#include <QString>

// What the window that asks for the print supplies.
struct OptionsFacture {
    QString imprimante;   // printer text (ListImprimante): a queue's name or description
    QImage logo;          // picture of Picture1; null: no logo drawn
    QString sourceLogo;   // the logo's Windows path
    bool bvr = false;     // statement: "Avec BVR" ticked
};

// The credit-sheet search window gives a statement its options while it is open; it sets
// this when it loads and clears it (an empty function) when it closes.
void setOptionsReleve(std::function<OptionsFacture()> fournisseur);
// The options a statement takes when the search window is not open: those its opening gives
// (the printer current now, logo 1, no slip); GlbSectionImpression becomes "IMPRESSION1".
OptionsFacture optionsReleveParDefaut();

// The logo file of a print type: "c:\userdat\magasin\facture magasin\logoimp<n>.bmp".
QString cheminLogo(int Type);
QImage chargeLogo(const QString& CheminWindows);

// Makes current, for a page-sized document, the installed queue the printer text names (by
// the queue's name or description, without regard to case, word for word: FileImprimante);
// none: the current printer stays. True when one matched.
bool SelectionneImprimante(const QString& Texte);

// ---- The document record of one data line of print.txt

struct LigneVenteFacture {
    QString Da, Fac, FMnt, Np, Mb, Tt;
    QString rabais;  // gross minus net as "0.00" when above 0.10, else empty
};
struct LigneAcompteFacture {
    QString Da, AFac, AFMnt, ANp, AMb, Tva;
};
struct DocumentFacture {
    QString NumAbonne, Titre, Nom, Prenom, Adresse1, Adresse2, Adresse3, Npa, Localite;
    QString Chapitre2, NumFacture, MontantAPayer, TotalRabais, TCT;
    std::array<LigneVenteFacture, 100> lignes;
    double totalRabaisLignes = 0;       // sum of the line discounts shown
    QList<LigneAcompteFacture> acomptes;  // the deposits with an amount above 0
    double totalAcomptes = 0;           // sum of the amounts of every deposit group read
};

// Reads one data line (fields by position). Every deposit group of the file is read.
DocumentFacture LitDocumentFacture(const QString& Ligne);

// ---- The print

// Mode 0 an invoice, other values a credit-sheet statement; Releve -1: the heading text of
// the document is the statement text "Chapitre1Releve" of the main settings. Prints one
// document per data line of the print.txt lines this run prepared last (the till's or the
// search window's EcritFichierPrint), never another workstation's; 0 in every case (none
// prepared is told in a message and prints nothing).
int16_t ImprimeFactureBvr(const int16_t& Mode, const int16_t& Releve);
