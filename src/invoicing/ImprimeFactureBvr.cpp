// Invoice and statement print: slip choice, layout settings, printer choice, the lines of
// print.txt this run prepared, then for each document the heading, the lines and totals,
// and the slip.
#include "invoicing/ImprimeFactureBvr.h"

#include <QLineEdit>
#include <cmath>

#include "invoicing/CompteBvr.h"
#include "invoicing/FichierPrint.h"
#include "invoicing/ImpressionFacture.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/MaskedEdit.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/DocumentPoste.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Settings.h"
#include "core/Vente.h"
#include "core/Textes.h"

namespace {

std::function<OptionsFacture()>& fournisseurReleve()
{
    static std::function<OptionsFacture()> f;
    return f;
}

QString fmt(const QString& texte, const char* format)
{
    return MaskedEdit::formatValue(texte, QString::fromLatin1(format));
}
QString fmt(double valeur, const char* format) { return fmt(TexteNombre(valeur, FormesNombre::Quinze), format); }

bool estNombre(const QString& t)
{
    bool ok = false;
    t.trimmed().toDouble(&ok);
    return ok;
}

// "00" of a text: a number gets at least two digits; an empty text stays empty and any
// other text comes back as it is.
QString deuxChiffres(const QString& t)
{
    if (!estNombre(t))
        return t;
    const qint64 n = std::llround(t.trimmed().toDouble());
    const QString d = QString::number(std::llabs(n)).rightJustified(2, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + d : d;
}

// ---- Settings

QString texteIni(const QString& fichier, const QString& section, const QString& cle)
{
    return CoupeAuNul(IniFile::readProfileString(fichier, section, cle));
}

struct MiseEnPage {
    int impDate = 0;
    int impAdresseMagasin = 0;
    QString lieu;
    std::array<QString, 5> adresse;
    std::array<QString, 8> bvrLigne;
    QString numCompte;
    double hauteurBvr = 0, hauteurMontant = 0, decalageMontantX = 0, hauteurVerseParG = 0, hauteurVerseParD = 0,
           hauteurNumCpt = 0, posXNumCptG = 0, posXNumCptD = 0, posYNumDebBvr = 0, posXNumDebBvr = 0;
    QString txtCommentaire;
};

// A number of the invoice data file, as this program writes them ("12.50", "-1", "000042"); a
// field that holds none counts 0, as its reading (LitDocumentFacture) told.
double nombreChamp(const QString& Texte) { return LitNombreSaisi(Texte.trimmed()).value_or(0); }

MiseEnPage litMiseEnPage()
{
    const QString f = QStringLiteral("facture.ini");
    const QString s = glb().GlbSectionImpression;
    auto t = [&](const char* cle) { return texteIni(f, s, QString::fromLatin1(cle)); };
    auto n = [&](const char* cle) { return Settings::value(f, s, QString::fromLatin1(cle), GenreNombre::Reel); };
    MiseEnPage m;
    m.impDate = CInt16(n("ImpDate"));
    m.impAdresseMagasin = CInt16(n("ImpAdresseMagasin"));
    m.lieu = t("Lieu");
    for (int i = 0; i < 5; ++i)
        m.adresse[i] = texteIni(f, s, QStringLiteral("Adresse%1").arg(i + 1));
    for (int i = 0; i < 8; ++i)
        m.bvrLigne[i] = texteIni(f, s, QStringLiteral("BvrLigne%1").arg(i + 1));
    m.numCompte = t("NumCompte");
    m.hauteurBvr = n("HauteurBvr");
    m.hauteurMontant = n("HauteurMontant");
    m.decalageMontantX = n("DecalageMontantX");
    m.hauteurVerseParG = n("HauteurVerseParG");
    m.hauteurVerseParD = n("HauteurVerseParD");
    m.hauteurNumCpt = n("HauteurNumCpt");
    m.posXNumCptG = n("PosXNumCptG");
    m.posXNumCptD = n("PosXNumCptD");
    m.posYNumDebBvr = n("PosYNumDebBvr");
    m.posXNumDebBvr = n("PosXNumDebBvr");
    m.txtCommentaire = texteIni(glb().GlbCheminIni, QStringLiteral("IMPFACTURE"), QStringLiteral("TxtCommentaire"));
    return m;
}

// ---- Field splitting of a data line

class Champs {
public:
    explicit Champs(const QString& ligne) : m_ligne(ligne) {}
    QString suivant()
    {
        const qsizetype p = m_ligne.indexOf(QLatin1Char(';'), m_pos);
        if (p < 0) {
            // No separator left: the field is empty and reading starts over at the line's start.
            m_pos = 0;
            return {};
        }
        const QString champ = p > m_pos ? m_ligne.mid(m_pos, p - m_pos) : QString();
        m_pos = p + 1;
        return champ;
    }
    void passe(int n)
    {
        for (int i = 0; i < n; ++i)
            suivant();
    }

private:
    QString m_ligne;
    qsizetype m_pos = 0;
};

// ---- The page, in centimetres of A4

class Page {
public:
    Page(Printer& p) : m_p(p) { mesure(); }
    void mesure()
    {
        m_w = std::trunc(m_p.Width());
        m_h = std::trunc(m_p.Height());
    }
    double W() const { return m_w; }
    double H() const { return m_h; }
    double x(double cm) const { return m_w * cm / 21; }
    double y(double cm) const { return m_h * cm / 29.7; }
    // One line at a position given in twips.
    void texte(double xt, double yt, const QString& t)
    {
        m_p.setCurrentX(xt);
        m_p.setCurrentY(yt);
        m_p.Print(t);
    }
    // One line at the current height.
    void texteX(double cmX, const QString& t)
    {
        m_p.setCurrentX(x(cmX));
        m_p.Print(t);
    }
    // One line whose right edge stands at cmX, at height yt.
    void aDroite(double cmX, double yt, const QString& t) { texte(x(cmX) - m_p.TextWidth(t), yt, t); }
    void trait(double cm1, double cm2, double yt) { m_p.Line(x(cm1), yt, x(cm2), yt); }

private:
    Printer& m_p;
    double m_w = 0, m_h = 0;
};

// ---- One document

struct Impression {
    int16_t mode = 0;
    bool bvr = false;
    const MiseEnPage& mp;
    const OptionsFacture& options;
    DocumentFacture& doc;
    QString francs, centimes;  // the slip amount

    void entete(Printer& p, Page& pg);
    void corps(Printer& p, Page& pg);
    void bvrPied(Printer& p, Page& pg);
};

// The customer's address: title, name, address lines, postcode and locality.
QStringList blocPayeur(const DocumentFacture& d, bool avecTitre)
{
    QStringList l;
    if (avecTitre && !d.Titre.trimmed().isEmpty())
        l << d.Titre;
    l << (d.Prenom.isEmpty() ? d.Nom : d.Prenom + QLatin1Char(' ') + d.Nom);
    for (const QString& a : {d.Adresse1, d.Adresse2, d.Adresse3})
        if (!a.isEmpty())
            l << a;
    l << d.Npa + QLatin1Char(' ') + d.Localite;
    return l;
}

void Impression::entete(Printer& p, Page& pg)
{
    p.setOrientation(vbPRORPortrait);
    p.setFontName(QStringLiteral("Arial"));
    pg.mesure();
    if (!options.logo.isNull()) {
        const double echelle = glb().GlbEchelleLogoFacture;
        p.PaintPicture(options.logo, pg.W() / 21, pg.H() * 0.3 / 29.7, options.logo.width() * 15.0 * echelle,
                       options.logo.height() * 15.0 * echelle, options.sourceLogo);
    }
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(10);
    p.setFontBold(false);
    if (mp.impDate == 0)
        pg.texte(pg.x(12), pg.y(3), mp.lieu + QStringLiteral(", le ") + ::Date().toString(QStringLiteral("dd.MM.yyyy")));
    p.setFontSize(10);
    p.setCurrentY(pg.y(doc.Titre.trimmed().isEmpty() ? 5 : 4.75));
    for (const QString& l : blocPayeur(doc, true))
        pg.texteX(12, l);
    if (mp.impAdresseMagasin == 0) {
        p.setCurrentY(pg.y(4));
        for (const QString& a : mp.adresse)
            pg.texteX(1, a);
    }
}

// Break limits of the sale rows without slip: the page-break fields of the invoice print
// window (percent of the page height), 90 and 20 when that window is not open.
void limitesSansBvr(double* saut, double* debut)
{
    *saut = 90;
    *debut = 20;
    if (const ImpressionFacture* w = ImpressionFacture::ouverte()) {
        // A limit left empty keeps the usual one; the window checked the others before printing.
        const auto limite = [](QLineEdit* boite, double usuelle) {
            return boite->text().trimmed().isEmpty() ? usuelle : NombreCourant(boite);
        };
        *saut = limite(w->SautPage, *saut);
        *debut = limite(w->DebutPage, *debut);
    }
}

void Impression::corps(Printer& p, Page& pg)
{
    const Globals& g = glb();
    // 1. Document numbers.
    const bool abonne = nombreChamp(doc.NumAbonne) > 0;
    const bool facture = nombreChamp(doc.NumFacture) > 0;
    p.setCurrentY(pg.y(6.5));
    if (abonne)
        pg.texteX(1, QStringLiteral("N° Fiche de crédit"));
    if (facture)
        pg.texteX(1, QStringLiteral("N° Facture"));
    pg.texteX(1, QStringLiteral("N° TVA"));
    p.setCurrentY(pg.y(6.5));
    // The numbers stand at 4 cm, or right after the widest caption when the font makes it longer.
    const double largeurLegende = std::max(p.TextWidth(QStringLiteral("N° Fiche de crédit")), p.TextWidth(QStringLiteral("N° Facture")));
    const double xNumeros = std::max(pg.x(4), pg.x(1) + largeurLegende + p.TextWidth(QStringLiteral(" ")));
    auto numero = [&](const QString& t) {
        p.setCurrentX(xNumeros);
        p.Print(t);
    };
    if (abonne)
        numero(QStringLiteral(": ") + doc.NumAbonne);
    if (facture)
        numero(QStringLiteral(": ") + doc.NumFacture);
    numero(QStringLiteral(": ") + g.GlbNumTVA.trimmed());

    // 2. Heading text.
    p.Print();
    p.Print();
    p.setFontSize(14);
    pg.texteX(1, doc.Chapitre2);
    p.setFontSize(8);
    p.setFontBold(false);

    // 3. Column headings.
    const bool rabais = doc.totalRabaisLignes > 0;
    pg.trait(1, 19, pg.y(9.4));
    const double yt = pg.y(9.5);
    pg.texte(pg.x(1), yt, QStringLiteral("Pce"));
    pg.texte(pg.x(2), yt, QStringLiteral("Date"));
    pg.texte(pg.x(4), yt, QStringLiteral("Description"));
    pg.texte(pg.x(10), yt, QStringLiteral("Mnt Brut"));
    pg.texte(pg.x(12), yt, QStringLiteral("Tva %"));
    if (rabais)
        pg.texte(pg.x(14), yt, QStringLiteral("Rabais"));
    pg.texte(pg.x(17), yt, QStringLiteral("Total"));
    pg.trait(1, 19, pg.y(10));
    p.setCurrentY(pg.y(10.2));

    auto rangee = [&](double y, const QString& np, const QString& da, const QString& fac, const QString& brut,
                      const QString& tva, const QString& rab, const QString& total) {
        // Each text stops before the next column: a long article text never reaches its amounts.
        const double blanc = p.TextWidth(QStringLiteral(" "));
        pg.texte(pg.x(1), y, p.Fit(np, pg.x(2) - pg.x(1) - blanc));
        pg.texte(pg.x(2), y, p.Fit(da, pg.x(4) - pg.x(2) - blanc));
        pg.texte(pg.x(4), y, p.Fit(fac, std::min(pg.x(10), pg.x(11.2) - p.TextWidth(brut)) - pg.x(4) - blanc));
        pg.aDroite(11.2, y, brut);
        pg.texte(pg.x(12), y, tva);
        pg.aDroite(15.2, y, rab);
        pg.aDroite(18.2, y, total);
    };

    // 4. Sale rows.
    for (LigneVenteFacture& l : doc.lignes) {
        if (l.Fac.isEmpty())
            continue;
        double y = p.CurrentY();
        if (bvr) {
            if (y > mp.hauteurBvr * 0.88 * pg.H() / 29.7) {
                p.NewPage();
                y = pg.y(2);
            }
        } else {
            double saut = 0, debut = 0;
            limitesSansBvr(&saut, &debut);
            if (y > saut * pg.H() / 100) {
                p.NewPage();
                y = debut * pg.H() / 100;
            }
        }
        if (nombreChamp(l.Np) < 1)
            l.Np = QStringLiteral("1");
        rangee(y, l.Np, l.Da, l.Fac, l.FMnt, l.Tt, l.rabais, l.Mb);
    }

    // 5. Total row.
    const double y0 = p.CurrentY();
    pg.trait(14, 19, y0);
    p.setFontBold(true);
    const double yTotal = y0 + 50;
    pg.aDroite(18.2, yTotal, doc.MontantAPayer);
    if (rabais)
        pg.aDroite(15.2, yTotal, fmt(doc.totalRabaisLignes, "0.00"));
    pg.texte(pg.x(4), yTotal, QStringLiteral("Total"));
    p.setFontBold(false);
    p.setCurrentY(p.CurrentY() + 50);

    // 6. Deposit rows.
    for (LigneAcompteFacture& a : doc.acomptes) {
        double y = p.CurrentY();
        if (y > pg.y(bvr ? 16 : 28)) {
            p.NewPage();
            y = pg.y(2);
        }
        if (nombreChamp(a.ANp) < 1)
            a.ANp = QStringLiteral("1");
        rangee(y, a.ANp, a.Da, a.AFac, a.AFMnt, a.Tva, QString(), a.AMb);
    }

    // 7. Deposit total and the amount still due.
    p.setCurrentY(p.CurrentY() + 50);
    if (doc.totalAcomptes > 0) {
        const double y = p.CurrentY();
        p.setFontBold(true);
        pg.texte(pg.x(1), y, QStringLiteral("./."));
        pg.texte(pg.x(4), y, QStringLiteral("Total Acompte"));
        pg.aDroite(18.2, y, fmt(doc.totalAcomptes, "#0.00"));
        const double y1 = p.CurrentY();
        pg.trait(14, 19, y1);
        const double y2 = y1 + 100;
        doc.MontantAPayer = fmt(nombreChamp(doc.MontantAPayer) - doc.totalAcomptes, "#0.00");
        pg.aDroite(18.2, y2, doc.MontantAPayer);
        pg.texte(pg.x(4), y2, QStringLiteral("Total en notre faveur"));
        p.setFontBold(false);
    }

    // 8. Double rule under the last total.
    const double yr = p.CurrentY();
    pg.trait(14, 19, yr);
    pg.trait(14, 19, yr + 20);

    // 9. Deposit request of an invoice. The amount is asked until it is one the invoice
    // covers; a cancelled question asks for no deposit, and the slip keeps the amount due.
    if (mode == 0 && dialogs().MsgBox(TexteNumero(44), vbYesNo + vbQuestion, TexteNumero(3481)) == vbYes) {
        const double total = nombreChamp(francs) + nombreChamp(centimes) / 100;
        std::optional<double> acompte;
        for (QString proposee = QStringLiteral("0.00");;) {
            acompte = DemandeNombre(TexteNumero(43), TexteNumero(3481), proposee, TexteNumero(43),
                                    FormesSaisie::Positif);
            if (!acompte || std::llround(*acompte * 100) <= std::llround(total * 100))
                break;
            dialogs().MsgBox(TexteNumero(3740).arg(fmt(*acompte, "#0.00"), fmt(total, "#0.00")), vbExclamation,
                             TexteNumero(3481));
            proposee = fmt(total, "#0.00");
        }
        if (acompte) {
            const double v = *acompte;
            p.Print(QStringLiteral(" "));
            pg.texteX(1, g.GlbTxtAcompte + francs + QLatin1Char('.') + centimes + QLatin1Char(' ') +
                             g.GlbTxtAcompte2 + QLatin1Char(' ') + fmt(v, "#0.00") + QLatin1Char('.'));
            francs = QString::number(static_cast<qint64>(std::floor(v)));
            centimes = deuxChiffres(QString::number(std::llround(v * 100) % 100));
        }
    }

    // 10. Closing paragraphs, a little above the middle of the space left.
    p.setFontSize(10);
    if (bvr) {
        p.setCurrentY((p.CurrentY() + pg.y(mp.hauteurBvr)) / 2 * 0.95);
    } else {
        pg.mesure();
        p.setCurrentY((p.CurrentY() + pg.H()) / 2 * 0.95);
    }
    const SourceVente* till = venteOuverte();
    const Vente vente = till ? till->vente() : Vente();
    pg.texteX(1, vente.paragraphe1);
    pg.texteX(1, vente.paragraphe2);
    p.Print();
    pg.texteX(1, mp.txtCommentaire);

    // 11.
    p.setFontSize(8);
}

void Impression::bvrPied(Printer& p, Page& pg)
{
    // 1. Slip text lines, left and right part.
    for (const double x : {0.1, 6.5}) {
        p.setCurrentY(pg.y(mp.hauteurBvr));
        for (const QString& l : mp.bvrLigne)
            pg.texteX(x, l);
    }
    // 2. Customer or document number.
    const QString numero = nombreChamp(doc.NumAbonne) > 0   ? doc.NumAbonne
                           : nombreChamp(doc.NumFacture) > 0 ? doc.NumFacture
                                                             : QString();
    if (!numero.isEmpty())
        pg.texte(pg.x(mp.posXNumDebBvr), pg.y(mp.posYNumDebBvr), numero);
    // 3. Account number twice.
    pg.texte(pg.x(mp.posXNumCptG), pg.y(mp.hauteurNumCpt), mp.numCompte);
    pg.texte(pg.x(mp.posXNumCptD), pg.y(mp.hauteurNumCpt), mp.numCompte);
    // 4. to 9. The amount twice, francs and centimes in their boxes.
    p.setFontSize(13);
    p.setFontName(QStringLiteral("Courier New"));
    const QString fr = EspaceCaracteres(francs);
    const QString ct = EspaceCaracteres(deuxChiffres(centimes));
    const double y = pg.y(mp.hauteurMontant);
    pg.aDroite(mp.decalageMontantX + 4.1, y, fr);
    pg.texte(pg.x(mp.decalageMontantX + 4.5), y, ct);
    pg.aDroite(mp.decalageMontantX + 10.1, y, fr);
    pg.texte(pg.x(mp.decalageMontantX + 10.5), y, ct);
    // 10. and 11. The payer, left and right part.
    p.setFontSize(8);
    p.setFontName(QStringLiteral("Arial"));
    const QStringList payeur = blocPayeur(doc, true);
    p.setCurrentY(pg.y(mp.hauteurVerseParG));
    for (const QString& l : payeur)
        pg.texteX(0.1, l);
    p.setCurrentY(pg.y(mp.hauteurVerseParD));
    for (const QString& l : payeur)
        pg.texteX(12.5, l);
}

}  // namespace

void setOptionsReleve(std::function<OptionsFacture()> fournisseur) { fournisseurReleve() = std::move(fournisseur); }

QString cheminLogo(int Type)
{
    return QStringLiteral("c:\\userdat\\magasin\\facture magasin\\logoimp") + QString::number(Type) +
           QStringLiteral(".bmp");
}

QImage chargeLogo(const QString& CheminWindows)
{
    const QString local = WinPath::toLocal(CheminWindows);
    return local.isEmpty() ? QImage() : QImage(local);
}

OptionsFacture optionsReleveParDefaut()
{
    glb().GlbSectionImpression = QStringLiteral("IMPRESSION1");
    OptionsFacture o;
    o.imprimante = printer().DeviceName();
    o.sourceLogo = cheminLogo(1);
    o.logo = chargeLogo(o.sourceLogo);
    o.bvr = false;
    return o;
}

bool SelectionneImprimante(const QString& Texte)
{
    // The invoice finds its printer as every other document does: the queue the text names,
    // never the first whose name merely contains it.
    const QString file = FileImprimante(Texte);
    if (file.isEmpty())
        return false;
    printer().selectDevice(file);
    return true;
}

DocumentFacture LitDocumentFacture(const QString& Ligne)
{
    DocumentFacture d;
    Champs c(Ligne);
    QString f[kChampsEntete];
    for (QString& x : f)
        x = c.suivant();
    d.NumAbonne = f[1];
    d.Titre = f[2];
    d.Nom = f[3];
    d.Prenom = f[4];
    d.Adresse1 = f[5];
    d.Adresse2 = f[6];
    d.Adresse3 = f[7];
    d.Npa = f[8];
    d.Localite = f[9];
    d.Chapitre2 = f[11];
    d.NumFacture = f[15];
    d.MontantAPayer = f[16];
    d.TotalRabais = f[20];
    d.TCT = f[21];
    // A number of the file that is none counts 0 and is told, naming its field.
    auto nombre = [](const QString& champ, const QString& texte) {
        return NombreFichier(kFichierPrint, champ, texte, GenreNombre::Reel);
    };
    const std::pair<const char*, QString> entete[] = {{"NumAbonne", d.NumAbonne},
                                                      {"NumFacture", d.NumFacture},
                                                      {"MontantAPayer", d.MontantAPayer},
                                                      {"TotalRabais", d.TotalRabais},
                                                      {"TCT", d.TCT}};
    for (const auto& [champ, texte] : entete)
        nombre(QString::fromLatin1(champ), texte);
    int numero = 0;

    for (LigneVenteFacture& l : d.lignes) {
        l.Da = c.suivant();
        l.Fac = c.suivant();
        l.FMnt = c.suivant();
        l.Np = c.suivant();
        l.Mb = c.suivant();
        l.Tt = c.suivant();
        c.passe(1);
        const QString n = QString::number(++numero);
        nombre(QStringLiteral("Np") + n, l.Np);
        // The discount of the line to the cent, as its text shows it.
        const double ecart =
            std::round((nombre(QStringLiteral("FMnt") + n, l.FMnt) - nombre(QStringLiteral("Mb") + n, l.Mb)) * 100) / 100;
        if (ecart > 0.1) {
            l.rabais = fmt(ecart, "0.00");
            d.totalRabaisLignes += ecart;
        }
    }
    c.passe(2);
    // Every deposit group of the file counts: a deposit left out would leave the amount
    // still due too high.
    for (int k = 0; k < kGroupesAcompte; ++k) {
        LigneAcompteFacture a;
        a.Da = c.suivant();
        a.AFac = c.suivant();
        a.AFMnt = c.suivant();
        a.ANp = c.suivant();
        a.AMb = c.suivant();
        c.passe(2);
        nombre(QStringLiteral("ANp%1").arg(k + 1), a.ANp);
        const double montant = nombre(QStringLiteral("AMb%1").arg(k + 1), a.AMb);
        d.totalAcomptes += montant;
        if (montant > 0)
            d.acomptes << a;
    }
    return d;
}

int16_t ImprimeFactureBvr(const int16_t& Mode, const int16_t& Releve)
{
    // 1. Slip choice, and the options of the window that asked.
    OptionsFacture options;
    bool bvr = false;
    if (Mode == 0) {
        bvr = dialogs().MsgBox(TexteNumero(3155), vbYesNo + vbQuestion,
                               TexteNumero(3435)) == vbYes;
        if (const ImpressionFacture* w = ImpressionFacture::ouverte())
            options = w->options();
        else {
            options.imprimante = printer().DeviceName();
            // "IMPRESSION2": the print type's number follows the section's name.
            options.sourceLogo =
                cheminLogo(int(LitNombreSaisi(glb().GlbSectionImpression.mid(10), FormesSaisie::Entier).value_or(0)));
            options.logo = chargeLogo(options.sourceLogo);
        }
    } else {
        options = fournisseurReleve() ? fournisseurReleve()() : optionsReleveParDefaut();
        bvr = options.bvr;
    }

    // 2. Layout settings and texts.
    const MiseEnPage mp = litMiseEnPage();
    // A slip that cannot be paid is not printed: the shop is told what to configure, and the
    // documents print without it.
    if (bvr) {
        const CompteBvr::Controle c = CompteBvr::controleMiseEnPage(mp.numCompte, mp.bvrLigne);
        if (c.etat != CompteBvr::Etat::Valide) {
            dialogs().MsgBox(CompteBvr::message(c, mp.numCompte, WinPath::shown(QStringLiteral("facture.ini")),
                                                glb().GlbSectionImpression),
                             vbExclamation, TexteNumero(3435));
            bvr = false;
        }
    }

    // 3. The document this run prepared (the lines of the data file); its first line holds
    // the field names.
    QStringList lignes = FactureAImprimer();
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    if (lignes.isEmpty()) {
        dialogs().MsgBox(TexteNumero(737), vbExclamation, TexteNumero(810));
        return 0;
    }

    // 4. Printer choice, kept as the default printer.
    SelectionneImprimante(options.imprimante);
    if (!printer().isPdf())
        EcritImprimanteDefaut(Printer::printerText(printer().DeviceName()));

    // 5. One document per data line.
    const QString chapitreReleve =
        Releve == -1 ? texteIni(glb().GlbCheminIni, QStringLiteral("IMPFACTURE"), QStringLiteral("Chapitre1Releve"))
                     : QString();
    Printer& p = printer();
    for (int i = 1; i < lignes.size(); ++i) {
        DocumentFacture doc = LitDocumentFacture(lignes.at(i));
        DitNombresFichierRefuses();
        if (Releve == -1)
            doc.Chapitre2 = chapitreReleve;
        Impression imp{Mode, bvr, mp, options, doc, doc.TotalRabais, doc.TCT};
        Page pg(p);
        imp.entete(p, pg);
        imp.corps(p, pg);
        if (bvr)
            imp.bvrPied(p, pg);
        p.EndDoc();
    }
    return 0;
}
