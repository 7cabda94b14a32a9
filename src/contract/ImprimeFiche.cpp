// The printed rental contract: set-up, page frame and header, the article lines with the
// binding data of each skier, then totals, payment, comment, clauses and signatures. The
// contract is printed from the window as it stands on screen, so a new contract prints
// before it is saved.
#include "contract/ImprimeFiche.h"

#include <cmath>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>

#include "contract/CodeSkieur.h"
#include "contract/Zaririon.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/SheetTables.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/IniFile.h"
#include "platform/Printer.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/LectureAncienne.h"
#include "core/NumberText.h"
#include "core/SaisieNombre.h"
#include "core/Settings.h"
#include "core/Textes.h"

namespace {

const QString kSectionLibelles = QStringLiteral("IMPRESSION");

QString libelle(const QString& cle) { return LitCleIni(glb().GlbFichierImpression, kSectionLibelles, cle); }

// A key of section CONFIGURATION of the main settings file, read at each print; 0 when it
// holds no number, which the print set-up tells.
double cleConfiguration(const QString& cle)
{
    return Settings::value(glb().GlbCheminIni, QStringLiteral("CONFIGURATION"), cle, GenreNombre::Reel);
}

// "#0": a whole number, halves away from zero, 0 for an empty field.
QString entier(const QVariant& v)
{
    return EntierArrondi(v.isNull() ? 0.0 : v.toDouble());
}

// The number entier() shows.
double nombreEntier(const QVariant& v)
{
    const double x = v.isNull() ? 0.0 : v.toDouble();
    if (!std::isfinite(x))
        return 0;
    const double r = std::floor(x);
    return x - r >= 0.5 ? r + 1 : r;
}

QString niveauTexte(int niveau, int16_t langue)
{
    switch (niveau) {
    case 0: return Langues::texteImprime(3447, langue);
    case 1: return Langues::texteImprime(3448, langue);
    case 2: return Langues::texteImprime(3449, langue);
    default: return QString::number(niveau);  // not a level of the sheet window: shown as stored
    }
}

// The payment types of a shop without till are the program's own French words: the
// contract gives them in its print language. A till's payment types are the shop's own
// names and print as they are.
QString typePaiementImprime(const QString& type, int16_t langue)
{
    static const char* const francais[] = {"Paiement comptant", "Facturation", "Sans paiement", "Carte de crédit",
                                           "Chèques", "Bon Voucher", "Autres", "Encaissé"};
    for (int i = 0; i < 8; ++i)
        if (type == QString::fromUtf8(francais[i]))
            return Langues::texteImprime(3452 + i, langue);
    return type;
}

// The serving employee as the contract shows him: the entries of the list end with " \"
// and the ski man's key, which is not printed; a name typed by hand prints as typed. The
// list's "(Aucun)" entry (key 0) names nobody: no one is printed.
QString nomEmploye(const QString& texte)
{
    const qsizetype barre = texte.lastIndexOf(QLatin1Char('\\'));
    const QString nom = (barre < 0 ? texte : texte.left(barre)).trimmed();
    if (nom.startsWith(QLatin1String("(Aucun)")))
        return {};
    return nom;
}

// One printing of the contract: the frame values of the page and the running position,
// handed from the header to the lines and on to the closing section of each copy.
class ContratImprime {
public:
    explicit ContratImprime(Zaririon& fiche) : w(fiche), p(printer()), g(glb()) {}

    bool prepare();
    void imprime();

private:
    // Where the pages of one copy break, decided before the first line is printed, so that
    // every page can say "n / m".
    struct Plan {
        QList<int> sautsLignes;      // grid rows that start a new page
        bool sautAvantTotaux = false;
        bool sautAvantRemarques = false;
        QList<int> sautsRemarques;   // comment lines that start a new page
        int pages = 1;
    };
    void entete();
    Plan planifie();
    double hauteurTotaux() const;
    QStringList lignesRemarques() const;
    bool aReglage(int row) const;
    void lignes(const Plan& plan);
    void ligneReglage(double cleFiche);
    void fin(const Plan& plan);
    void nouvellePage();
    void enteteSuite();
    // A fixed text of the contract in its print language.
    QString imp(int n) const { return Langues::texteImprime(n, langue); }

    // ---- Layout rules
    double col(double k) const { return k * unite; }
    // Font sizes named by the layout are left alone in dot-matrix mode (the printer's own font).
    void taille(double points)
    {
        if (!matricielle)
            p.setFontSize(points);
    }
    void texte(double x, double y, const QString& s)
    {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.Print(s);
    }
    // An item at column k and Y on the left-hand copy, then its twin on the right-hand one.
    void deux(double k, double y, const QString& s)
    {
        texte(col(k), y, s);
        if (coteACote)
            texte(largeurCopie + col(k), y, s);
    }
    // A value ending at column k, on both copies.
    void aDroite(double k, double y, const QString& s)
    {
        const double largeur = CInt16(p.TextWidth(s));
        texte(col(k) - largeur, y, s);
        if (coteACote)
            texte(largeurCopie + col(k) - largeur, y, s);
    }
    // Where a text of the copy may reach: the right-hand copy's start for the left-hand copy,
    // the printable width for the last copy on the page.
    double finCopie() const { return coteACote ? largeurCopie : p.ScaleWidth(); }
    // A text at most `largeur` wide: whole when it fits, else shortened and ended with a
    // visible mark, so that no cut goes unnoticed.
    QString abrege(const QString& s, double largeur) const
    {
        if (p.TextWidth(s) <= largeur)
            return s;
        const QString marque = QStringLiteral("\u2026");
        QString debut = p.Fit(s, largeur - p.TextWidth(marque));
        while (debut.endsWith(QLatin1Char(' ')))
            debut.chop(1);
        return debut.isEmpty() ? QString() : debut + marque;
    }
    // A text between columns k and kFin (half a unit short of kFin): shortened so that it
    // never runs into the next column. kFin 0: up to the end of its copy.
    QString coupe(double k, double kFin, const QString& s) const
    {
        const double fin = kFin > 0 ? std::min(col(kFin), finCopie()) : finCopie();
        return abrege(s, fin - col(k) - unite / 2);
    }
    void colonne(double k, double kFin, double y, const QString& s) { deux(k, y, coupe(k, kFin, s)); }
    // Lines of text wrapped between column k and kFin, from Y down, on both copies; the
    // printer's Y is left below the last line.
    void bloc(double k, double kFin, double y, const QStringList& textes)
    {
        const double fin = kFin > 0 ? std::min(col(kFin), finCopie()) : finCopie();
        QStringList lignes;
        for (const QString& t : textes)
            lignes << p.Wrap(t, fin - col(k) - p.TextWidth(QStringLiteral(" ")));
        auto une = [&](double x) {
            p.setCurrentY(y);
            for (const QString& l : lignes) {
                p.setCurrentX(x);
                p.Print(l);
            }
        };
        une(col(k));
        if (coteACote)
            une(largeurCopie + col(k));
    }
    void trait(double k1, double k2, double y)
    {
        p.Line(col(k1), y, col(k2), y);
        if (coteACote)
            p.Line(largeurCopie + col(k1), y, largeurCopie + col(k2), y);
    }
    QString cellule(int row, int colonne) const { return w.Grid1->TextMatrix(row, colonne); }

    Zaririon& w;
    Printer& p;
    Globals& g;

    // ---- Frame values of the print
    bool coteACote = false;
    int largeurCopie = 0;
    double unite = 0;
    int32_t hauteurPage = 0;
    double facteur = 1;
    bool banniere = false;
    bool titre = false;
    bool matricielle = false;
    int posY = 0;
    int hauteurLigne = 0;
    int16_t langue = 1;       // print language of this contract (labels and fixed texts)
    QString numeroContrat;    // printed on every page
    int pageCopie = 1;        // page of the copy being printed
    int pagesCopie = 1;       // pages of one copy

    // ---- Captions read once for the whole print
    QString cProprietaire, cTel1, cTel2, cFichedeLoc, cLoueA, cNum, cDateDebut, cDateFin, cArticle, cTaille, cMontant,
        cEscompte, cRabais, cMontantTotal, cCommentaire;
};

bool ContratImprime::prepare()
{
    // The logo is loaded at every print, printed or not.
    QPixmap logo;
    if (const QString chemin = WinPath::toLocal(g.GlbEmplacementProgramme + QStringLiteral("\\logoimp.bmp"));
        !chemin.isEmpty())
        logo.load(chemin);
    w.Picture1->setPixmap(logo);
    if (!logo.isNull())
        w.Picture1->resize(logo.size());

    // The rental printer becomes the default printer and the current one.
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);

    // Print language: 1, 2 or 3, asked again until the answer is one of them.
    QString reponse = QStringLiteral("1");
    if (g.GlbLangueFiche == 1) {
        auto t = [&](const char* cle) {
            return LitTexteLangue(g.GlbFichierLangue, QStringLiteral("CODELANGUE"), QString::fromLatin1(cle));
        };
        const QString CR = QStringLiteral("\r");
        const std::optional<double> choix =
            DemandeNombre(t("ImpQuelLangueImp") + CR + CR + t("ImpQuelOpt1") + CR + t("ImpQuelOpt2") + CR +
                              t("ImpQuelOpt3"),
                          QString(), QString::number(g.GlbLangue >= 1 && g.GlbLangue <= 3 ? g.GlbLangue : 1),
                          TexteNumero(3256),
                          FormesSaisie::Entre(FormesSaisie::Entier, 1, 3));
        // Cancel: no contract is printed.
        if (!choix)
            return false;
        reponse = QString::number(*choix);
    }
    g.GlbFichierImpression = FichierImpressionLangue(reponse);
    langue = Langues::langueDuFichierImpression(g.GlbFichierImpression);
    // Without its label file the contract would print without a single caption.
    const QString fichierLocal = WinPath::toLocal(g.GlbFichierImpression);
    if (fichierLocal.isEmpty() || !QFile::exists(fichierLocal)) {
        dialogs().MsgBox(TexteNumero(798) + QStringLiteral("\r\n") + WinPath::shown(g.GlbFichierImpression) +
                             QStringLiteral("\r\n") + TexteNumero(799),
                         vbExclamation);
        return false;
    }

    facteur = cleConfiguration(QStringLiteral("FacteurPolice"));
    // A shop without the key would print every text in size 0: the sizes stay as laid out.
    if (!(facteur > 0))
        facteur = 1;
    coteACote = cleConfiguration(QStringLiteral("ImpressionPageA4")) == 1;
    banniere = CInt16(cleConfiguration(QStringLiteral("RezudazSys"))) == 1;
    titre = cleConfiguration(QStringLiteral("BoolImprimeTitre")) == 1;
    DitNombresFichierRefuses();

    // The orientation goes first: the frame is measured on the page as it will print.
    p.setOrientation(g.GlbOrientation == 0 ? vbPRORLandscape : vbPRORPortrait);
    const double largeurPage = p.Width();
    largeurCopie = coteACote ? CInt16(largeurPage / 2.09) : CInt16(largeurPage);
    hauteurPage = CLng32(p.Height());
    unite = double(float(largeurCopie) / 100.0f);

    cProprietaire = libelle(QStringLiteral("Proprietaire"));
    cTel1 = libelle(QStringLiteral("Tel1"));
    cTel2 = libelle(QStringLiteral("Tel2"));
    cFichedeLoc = libelle(QStringLiteral("FichedeLoc"));
    cLoueA = libelle(QStringLiteral("LoueA"));
    cNum = libelle(QStringLiteral("Num"));
    cDateDebut = libelle(QStringLiteral("DateDebut"));
    cDateFin = libelle(QStringLiteral("DateFin"));
    cArticle = libelle(QStringLiteral("Article"));
    cTaille = libelle(QStringLiteral("Taille"));
    cMontant = libelle(QStringLiteral("Montant"));
    cEscompte = libelle(QStringLiteral("Escompte"));
    cRabais = libelle(QStringLiteral("Rabais"));
    cMontantTotal = libelle(QStringLiteral("MontantTotal"));
    cCommentaire = libelle(QStringLiteral("Commentaire"));

    matricielle = g.GlbMatricielleFiche != 0;

    if (g.GlbCombienPage == 1) {
        // Asked again until the answer is a number of copies; cancelled, nothing is printed
        // and the number of copies stays for the next contract.
        const std::optional<double> n =
            DemandeNombre(TexteNumero(3149), TexteNumero(3150), QString::number(g.GlbNbrePage), TexteNumero(3150),
                          FormesSaisie::Entre(FormesSaisie::Entier, 0, 99));
        if (!n)
            return false;
        g.GlbNbrePage = CInt16(*n);
    }
    return true;
}

void ContratImprime::imprime()
{
    const int copies = g.GlbNbrePage;
    for (int numCopie = 1; numCopie <= copies; ++numCopie) {
        entete();
        const Plan plan = planifie();
        pageCopie = 1;
        pagesCopie = plan.pages;
        lignes(plan);
        fin(plan);
        // Each copy starts on a page of its own; none is left empty after the last one.
        if (copies > 1 && numCopie < copies)
            p.NewPage();
    }
}

void ContratImprime::entete()
{
    // Logo, once per copy, on the left-hand copy's page.
    if (g.GlbBoolImpressionLogo == 1) {
        if (g.GlbEchelleLogo == 0)
            g.GlbEchelleLogo = 5;
        const QPixmap logo = w.Picture1->pixmap();
        if (!logo.isNull())
            p.PaintPicture(logo.toImage(), largeurCopie / 3.0 + g.GlbPosXImpressionLogo, g.GlbPosYImpressionLogo + 50,
                           logo.width() * g.GlbEchelleLogo, logo.height() * g.GlbEchelleLogo,
                           g.GlbEmplacementProgramme + QStringLiteral("\\logoimp.bmp"));
    }

    if (!matricielle)
        p.setFontName(g.GlbPoliceFiche);
    p.setFontBold(false);
    taille(12 * facteur);

    // Top margin.
    p.setCurrentX(0);
    p.setCurrentY(0);
    for (int i = 0; i <= g.GlbNbreLigneHaut; ++i)
        p.Print();
    posY = CInt16(p.CurrentY());

    // Owner lines, two thirds of the way down the margin.
    auto proprietaire = [&](double x) {
        p.setCurrentY(posY / 1.5);
        p.setCurrentX(x);
        taille(13 * facteur);
        p.Print(cProprietaire);
        taille(10 * facteur);
        p.setCurrentX(x);
        p.Print(cTel1);
        p.setCurrentX(x);
        p.Print(cTel2);
    };
    proprietaire(col(5));
    if (coteACote)
        proprietaire(largeurCopie + col(5));

    if (banniere) {
        auto bandeau = [&](double x) {
            p.setCurrentY(0);
            p.setFontName(QStringLiteral("Univers"));
            p.setFontSize(14 * facteur);
            p.setCurrentX(x);
            p.Print(QStringLiteral("U S E    T H E"));
            p.setFontSize(21 * facteur);
            p.setCurrentX(x);
            p.Print(QStringLiteral("REZUDAZ"));
            p.setFontSize(16 * facteur);
            p.setCurrentX(x);
            p.Print(QStringLiteral("S Y S T E M"));
        };
        bandeau(col(60));
        if (coteACote)
            bandeau(largeurCopie + col(60));
        posY = CInt16(p.Height() * 0.1);
    }

    if (!matricielle)
        p.setFontName(g.GlbPoliceFiche);

    if (titre) {
        taille(g.GlbGrandeurTitre);
        deux(5, posY, cFichedeLoc);
    }

    // Contract number, date and time, on the title's line.
    numeroContrat = RetourneNumFiche(w);
    const QString numero = imp(3440) + numeroContrat;
    const QDateTime maintenant = Now();
    const QString quand = maintenant.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("  ") +
                          maintenant.toString(QStringLiteral("HH:mm:ss"));
    auto numeroFiche = [&](double x) {
        taille(12 * facteur);
        p.setCurrentY(posY);
        p.setCurrentX(x);
        p.setFontBold(true);
        p.Print(numero);
        p.setFontBold(false);
        p.Print();
        p.setCurrentX(x);
        p.Print(quand);
    };
    numeroFiche(col(60));
    if (coteACote)
        numeroFiche(largeurCopie + col(60));

    // Day or season caption, in a fixed size.
    const QString typeLoc = libelle(g.GlbTypeLoc == 1 ? QStringLiteral("ImpLocSais") : QStringLiteral("ImpLocJour"));
    const double yType = p.CurrentY();
    auto legende = [&](double x) {
        p.setCurrentY(yType);
        p.Print();
        p.setCurrentX(x);
        p.setFontBold(true);
        taille(12);
        p.Print(typeLoc);
        p.setFontBold(false);
    };
    legende(col(5));
    if (coteACote)
        legende(largeurCopie + col(5));
    p.Print();

    // Client block.
    taille(12 * facteur);
    double y = p.CurrentY();
    p.setFontBold(true);
    // The name stops before the identity column; the first name follows it where room is left.
    const QString loue = coupe(5, 50, cLoueA + w.Text1->text() + QStringLiteral(" "));
    const double largeurLoue = p.TextWidth(loue);
    auto nom = [&](double x) {
        taille(12 * facteur);
        p.setFontBold(true);
        texte(x, y, loue);
        p.setFontBold(false);
    };
    nom(col(5));
    if (coteACote)
        nom(largeurCopie + col(5));
    p.setFontBold(false);
    const QString prenom = abrege(w.text2->currentText(), col(50) - col(5) - largeurLoue - unite / 2);
    texte(col(5) + largeurLoue, y, prenom);
    if (coteACote)
        texte(largeurCopie + col(5) + largeurLoue, y, prenom);
    colonne(50, 0, y, libelle(QStringLiteral("ImpIdentite")) + w.Text7->text());

    y = p.CurrentY();
    colonne(5, 50, y, libelle(QStringLiteral("ImpAdresse")) + w.Text3->text());
    colonne(50, 0, y, libelle(QStringLiteral("ImpHotel")) + w.Text9->text());

    y = p.CurrentY();
    colonne(5, 50, y, libelle(QStringLiteral("ImpLocalite")) + w.Text4->text() + QStringLiteral(" ") + w.Text5->currentText());
    colonne(50, 0, y, libelle(QStringLiteral("ImpPays")) + w.Combo1->currentText());

    y = p.CurrentY();
    colonne(5, 50, y, libelle(QStringLiteral("ImpTelephone")) + w.Text6->text());
    if (g.GlbImpCategorie == 0)
        colonne(50, 0, y, libelle(QStringLiteral("ImpCategorie")) + w.Combo2->currentText());

    // Card line: the number printed masked, never in full.
    if (!w.TextCarteCredit->text().isEmpty()) {
        p.setCurrentX(0);
        p.Print(QStringLiteral(" "));
        y = p.CurrentY();
        const QString carte = imp(3442) + MasqueCarte(w.TextCarteCredit->text()) +
                              QStringLiteral(" ") + w.TextEcheance->text();
        if (g.GlbImpCarteCredit != 1)
            texte(col(5), y, carte);
        if (coteACote)
            texte(largeurCopie + col(5), y, carte);
    }
    p.setCurrentX(0);
    p.Print();

    // Column heads and their underline.
    const double rangee = p.CurrentY();
    const std::pair<double, const QString*> tetes[] = {{5, &cNum},     {12, &cDateDebut}, {25, &cDateFin},
                                                       {38, &cArticle}, {60, nullptr},     {65, &cTaille},
                                                       {71, nullptr},  {80, &cMontant}};
    const QString baton = libelle(QStringLiteral("ImpShortBaton"));
    const QString assurance = libelle(QStringLiteral("ImpShortAssurance"));
    // Each head stops before the next one begins.
    auto ligneTetes = [&](double decalage) {
        for (size_t i = 0; i < std::size(tetes); ++i) {
            const auto& [k, c] = tetes[i];
            const double suivante = i + 1 < std::size(tetes) ? tetes[i + 1].first : 0;
            texte(decalage + col(k), rangee, coupe(k, suivante, c ? *c : (k == 60 ? baton : assurance)));
        }
    };
    ligneTetes(0);
    if (coteACote)
        ligneTetes(largeurCopie);
    hauteurLigne = CInt16(p.TextHeight(QStringLiteral("Hg")));
    posY = CInt16(rangee + hauteurLigne);
    trait(5, 90, posY);
}

bool ContratImprime::aReglage(int row) const
{
    return g.GlbImprimeReglage == 1 && !cellule(row, DetaiLocGrid::DateFiche).isEmpty();
}

// The height from the last article line down to the remarks' heading: the totals rows,
// paid and rest due, the double rule, the date, the employee and the payment line.
double ContratImprime::hauteurTotaux() const
{
    const int h = hauteurLigne;
    int rangees = 1;  // the total
    for (QLineEdit* e : {w.Text11, w.Text12, w.Text13})
        if (NombreCourant(e) > 0)
            ++rangees;
    double t = 2.0 * h * rangees + 3.0 * h;
    if (g.GlbModeZaririon == 1 || g.GlbModeZaririon == 0)
        t += 2.0 * h;
    t += h;
    if (!nomEmploye(w.ComboEmploye->currentText()).isEmpty())
        t += h;
    return t + 2.0 * h;
}

QStringList ContratImprime::lignesRemarques() const
{
    QString commentaire = w.Text15->toPlainText();
    commentaire.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    commentaire.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const double largeur =
        (coteACote ? double(largeurCopie) : p.ScaleWidth()) - unite * 5 - p.TextWidth(QStringLiteral(" "));
    return DecoupeBloc(commentaire, largeur);
}

// The pages of one copy: the article lines break past the page-break height; the totals,
// the remarks and the closing clauses follow. The remarks stay on the page of the clauses
// and signatures whenever they fit on one page; longer remarks go on over the next pages,
// their heading always with its first lines.
ContratImprime::Plan ContratImprime::planifie()
{
    using namespace DetaiLocGrid;
    Plan plan;
    const double seuil = hauteurPage * g.GlbChangementPage;
    const int haut = CLng32(hauteurPage * 0.1);
    const int h = hauteurLigne;
    double y = posY;
    for (int r = 0; r < w.Grid1->Rows(); ++r) {
        if (cellule(r, Article).isEmpty())
            continue;
        if (y > seuil) {
            plan.sautsLignes << r;
            ++plan.pages;
            y = haut;
        }
        y += h;
        if (aReglage(r))
            y += h;
    }

    // The body of the last page ends above the clauses, at the page-break height at most.
    const double limite = std::min(seuil, p.Height() * 0.8 - h);
    const double totaux = hauteurTotaux();
    const int n = int(lignesRemarques().size());
    const double remarques = (3.0 + n) * h;  // heading, blank line, the lines
    double yTitre = y + totaux;
    if (yTitre + remarques > limite) {
        if (yTitre > limite) {
            plan.sautAvantTotaux = true;
            ++plan.pages;
            yTitre = haut + totaux;
        }
        if (yTitre + remarques > limite) {
            plan.sautAvantRemarques = true;
            ++plan.pages;
            yTitre = haut + h;
        }
    }
    double yLigne = yTitre + 2.0 * h;
    for (int k = 0; k < n; ++k) {
        if (yLigne + 2.0 * h > limite) {
            plan.sautsRemarques << k;
            ++plan.pages;
            yLigne = haut;
        }
        yLigne += h;
    }
    return plan;
}

// A new page of the same copy: the foot of the old page says that the contract goes on,
// and the new one names the contract and its page.
void ContratImprime::nouvellePage()
{
    p.setFontBold(true);
    p.Print(imp(3441));
    p.setFontBold(false);
    p.NewPage();
    ++pageCopie;
    enteteSuite();
    posY = CLng32(hauteurPage * 0.1);
}

void ContratImprime::enteteSuite()
{
    const double y = CLng32(hauteurPage * 0.04);
    const QString nom = (w.Text1->text() + QLatin1Char(' ') + w.text2->currentText()).trimmed();
    const QString page = imp(3450).arg(pageCopie).arg(pagesCopie);
    p.setFontBold(true);
    colonne(5, 70, y, imp(3451).arg(numeroContrat, nom));
    aDroite(90, y, page);
    p.setFontBold(false);
}

void ContratImprime::lignes(const Plan& plan)
{
    using namespace DetaiLocGrid;
    const int lignesGrille = w.Grid1->Rows();
    for (int r = 0; r < lignesGrille; ++r) {
        const QString article = cellule(r, Article);
        if (article.isEmpty())
            continue;
        if (plan.sautsLignes.contains(r))
            nouvellePage();
        posY += hauteurLigne;

        QString marques;
        if (cellule(r, Rendu) == g.GlbOui)
            marques += QLatin1Char('*');
        if (cellule(r, Loc) == g.GlbOui)
            marques += QLatin1Char('$');
        // Each text stays in its column: a long one is shortened, with a mark, before the
        // next column starts.
        texte(col(4), posY, coupe(4, 12, marques + (g.GlbChiffreCours == 1 ? article.right(5) : article)));
        if (coteACote)
            texte(largeurCopie + col(4), posY, coupe(4, 12, marques + article));
        colonne(12, 25, posY, cellule(r, Du));
        colonne(25, 38, posY, cellule(r, Au));
        colonne(38, 62, posY, cellule(r, MarquesMod));
        deux(62, posY, cellule(r, Baton).trimmed() == g.GlbOui ? QStringLiteral("O") : QStringLiteral("N"));
        const QString assuranceLigne = cellule(r, MontantAssurance);
        // The category ends where the insurance amount (ending at 75) begins.
        const double finCategorie = assuranceLigne.isEmpty() ? 71 : std::min(71.0, 75 - p.TextWidth(assuranceLigne) / unite);
        colonne(65, finCategorie, posY, cellule(r, Cat));
        aDroite(75, posY, assuranceLigne);
        aDroite(85, posY, cellule(r, Montant));
        colonne(90, 0, posY, cellule(r, Loueur).left(4) + QStringLiteral(" ") + cellule(r, Consigne).left(3));

        if (aReglage(r)) {
            // The line below the article is kept for the binding data, found or not.
            posY += hauteurLigne;
            ligneReglage(w.NombreLigne(r, DateFiche));
        }
    }
}

void ContratImprime::ligneReglage(double cleFiche)
{
    DataControl& d = w.Data2;
    d.DatabaseName = g.GlbBase;
    d.RecordSource.clear();
    d.RecordQuery = Query(QStringLiteral("Select * from FicheMontage where DateFiche = ?"), {cleFiche});
    if (!d.Refresh())
        return;  // an unreadable sheet prints like a missing one: the contract still prints
    Recordset& rs = d.recordset();
    if (rs.eof())
        return;

    const QString poids = entier(rs.field(FicheMontageF::Poids));
    const QString tailleSkieur = entier(rs.field(FicheMontageF::Taille));
    const QString age = entier(rs.field(FicheMontageF::Age));
    const int16_t niveau = int16_t(rs.fieldInt(FicheMontageF::niveau));
    const int16_t P = CInt16(nombreEntier(rs.field(FicheMontageF::Poids)));
    const int16_t T = CInt16(nombreEntier(rs.field(FicheMontageF::Taille)));
    const int16_t A = CInt16(nombreEntier(rs.field(FicheMontageF::Age)));
    // The sole length is a text: sheets of the old program hold it with its unit ("265.5 mm").
    const int16_t S = CInt16(NombreEnTeteAncien(rs.fieldText(FicheMontageF::Chaussures)));
    const int16_t code = CalculCodeSkieur(P, T, A);
    const double valeur = CalculValeurFixation(P, T, S, niveau, A);

    colonne(12, 25, posY, rs.fieldText(FicheMontageF::Prenom));
    // Weight, level, code and value each stand at their column, or a blank after the item
    // before when that one is longer than its column: the level is always printed whole.
    const std::pair<double, QString> valeurs[] = {
        {25, imp(3443) + poids + QStringLiteral(" kg")},
        {40, imp(3444) + niveauTexte(niveau, langue)},
        {55, imp(3445) + QChar(65 + code)},
        {65, imp(3446) + TexteNombreSigne(valeur)}};
    double x = 0;
    for (const auto& [k, t] : valeurs) {
        x = std::max(x, col(k));
        const QString s = abrege(t, finCopie() - x);
        texte(x, posY, s);
        if (coteACote)
            texte(largeurCopie + x, posY, s);
        x += p.TextWidth(t + QStringLiteral(" "));
    }
}

void ContratImprime::fin(const Plan& plan)
{
    if (plan.sautAvantTotaux)
        nouvellePage();
    const double assurance = NombreCourant(w.Text11);
    const double escompte = NombreCourant(w.Text12);
    const double rabais = NombreCourant(w.Text13);
    const double vEncaisse = NombreCourant(w.Text14);
    const QString reste = w.Label18->text();
    const double vReste = w.m_totaux.reste;

    // Totals block: each row under its own small rule.
    // The caption of a row ends where its first value begins.
    auto rangee = [&](const QString& texteRangee, const QString& valeur, double kValeur = 85) {
        posY += hauteurLigne;
        trait(70, 85, posY);
        posY += hauteurLigne;
        colonne(50, kValeur - p.TextWidth(valeur) / unite, posY, texteRangee);
    };
    if (assurance > 0) {
        rangee(libelle(QStringLiteral("ImpTotalBrut")), w.TotalAssurance->text(), 75);
        aDroite(75, posY, w.TotalAssurance->text());
        aDroite(85, posY, w.TotalBrut->text());
    }
    if (escompte > 0) {
        rangee(w.Text12->text() + QStringLiteral(" ") + cEscompte, FormateMontant(escompte));
        aDroite(85, posY, FormateMontant(escompte));
    }
    if (rabais > 0) {
        rangee(w.Text13->text() + QStringLiteral("% ") + cRabais, FormateMontant(w.m_totaux.rabais));
        aDroite(85, posY, FormateMontant(w.m_totaux.rabais));
    }
    p.setFontBold(true);
    rangee(cMontantTotal, FormateMontant(vEncaisse + vReste));
    aDroite(85, posY, FormateMontant(vEncaisse + vReste));
    p.setFontBold(false);

    // Paid and rest due.
    const QString paye = libelle(QStringLiteral("ImpPaye"));
    const QString resteDu = libelle(QStringLiteral("ImpResteDu"));
    p.setFontBold(true);
    posY += hauteurLigne;
    colonne(50, 85 - p.TextWidth(FormateMontant(vEncaisse)) / unite, posY, paye);
    aDroite(85, posY, FormateMontant(vEncaisse));
    posY += hauteurLigne;
    colonne(50, 85 - p.TextWidth(FormateMontant(vReste)) / unite, posY, resteDu);
    aDroite(85, posY, FormateMontant(vReste));
    p.setFontBold(false);

    posY += hauteurLigne;
    trait(70, 85, posY);
    trait(70, 85, posY + 20);

    // Date of creation or modification; a return prints none.
    if (g.GlbModeZaririon == 1 || g.GlbModeZaririon == 0) {
        posY += 2 * hauteurLigne;
        deux(5, posY,
             libelle(g.GlbModeZaririon == 1 ? QStringLiteral("CreationImp") : QStringLiteral("ModificationImp")) +
                 QStringLiteral("  ") + Date().toString(QStringLiteral("dd.MM.yyyy")));
    }

    posY += hauteurLigne;
    p.setCurrentY(posY);
    const QString employe = nomEmploye(w.ComboEmploye->currentText());
    if (!employe.isEmpty()) {
        deux(5, posY, libelle(QStringLiteral("ServiPar")) + QStringLiteral(" ") + employe);
        posY += hauteurLigne;
    }

    // Payment line, with what changed since the contract was last cashed.
    QString note;
    const double dejaEncaisse = NombreCourant(w.Text19);
    if (dejaEncaisse != 0) {
        // Amounts in cents, so that two equal amounts never leave a difference of rounding.
        const double ecart = std::round((dejaEncaisse - vEncaisse) * 100) / 100;
        if (ecart > 0)
            note = QStringLiteral(". ") + FormateMontant(ecart) + QStringLiteral(" ") + libelle(QStringLiteral("RenduMod"));
        else if (ecart < 0)
            note = QStringLiteral(". ") + FormateMontant(-ecart) + QStringLiteral(" ") +
                   libelle(QStringLiteral("EncAprMod"));
        else
            note = QStringLiteral(".");
    }
    const QString P = paye + QStringLiteral(" ") + FormateMontant(vEncaisse) + QStringLiteral(". ") +
                      typePaiementImprime(w.Combo5->currentText(), langue) + note;
    QString paiement;
    if (!(vReste > 0))
        paiement = P;
    else if (!(vEncaisse > 0))
        paiement = resteDu + QStringLiteral(" ") + reste;
    else
        paiement = P + QStringLiteral(" ") + resteDu + reste;
    colonne(5, 0, posY, paiement);
    posY += 2 * hauteurLigne;

    // Remarks: on the page of the clauses and signatures, their heading with its lines.
    if (plan.sautAvantRemarques) {
        nouvellePage();
        posY += hauteurLigne;
    }
    deux(5, posY, cCommentaire);
    p.setCurrentX(0);
    p.Print(QStringLiteral(" "));
    posY += 2 * hauteurLigne;
    const QStringList remarques = lignesRemarques();
    for (int k = 0; k < remarques.size(); ++k) {
        if (plan.sautsRemarques.contains(k)) {
            p.setCurrentY(posY + hauteurLigne);
            nouvellePage();
        }
        posY += hauteurLigne;
        deux(5, posY, remarques.at(k));
    }

    // Clauses and signature fields, at the foot of the page. Each text wraps within its
    // own copy, and the two paragraphs of the signature block each within their half, so
    // that neither runs into the other nor across the separating rule.
    const double hauteur = p.Height();
    p.setFontSize(coteACote ? facteur * 8 : facteur * 12);
    const int y0 = CLng32(hauteur * 0.8);
    bloc(5, 0, y0, {cFichedeLoc + QStringLiteral(" ") + libelle(QStringLiteral("ImpDeclineToute"))});
    const int s1 = CInt16(p.TextHeight(QStringLiteral("Hg")) * 0.85);
    // The rule keeps its place under a one-line clause and moves down by the lines a longer one takes.
    const int y1 = CLng32(y0 + 1.5 * s1 + std::max(0.0, p.CurrentY() - y0 - p.TextHeight()));
    trait(5, 85, y1);
    bloc(5, 0, y1 + 0.5 * s1, {libelle(QStringLiteral("ImpLeSoussigne"))});
    p.setCurrentX(0);
    p.Print();

    if (g.GlbGrandeurSignature < 1) {
        dialogs().MsgBox(TexteNumero(3151), vbOKOnly);
        g.GlbGrandeurSignature = 2;
    }
    p.setFontSize(coteACote ? g.GlbGrandeurSignature * facteur : g.GlbGrandeurSignature * 1.4 * facteur);

    const QString signature = libelle(QStringLiteral("ImpSignature"));
    const int yS = CLng32(p.CurrentY());
    bloc(5, 44, yS, {libelle(QStringLiteral("ImpLeSousPaye")), libelle(QStringLiteral("ImpMatCasVol"))});
    p.Print();
    p.Print();
    const int yG = CLng32(p.CurrentY());
    deux(5, yG, signature);
    const int s2 = CInt16(p.TextHeight(QStringLiteral("Hg")));
    // The signature rule starts after a caption longer than its usual place.
    auto regleSignature = [&](double k, double kFin, double y) {
        const double debut = std::max(col(k), col(k - 8) + p.TextWidth(signature + QStringLiteral(" ")));
        p.Line(debut, y, col(kFin), y);
        if (coteACote)
            p.Line(largeurCopie + debut, y, largeurCopie + col(kFin), y);
    };
    regleSignature(13, 40, yG + s2);

    p.Line(col(45), hauteur * 0.85, col(45), hauteur * 0.9);
    if (coteACote)
        p.Line(largeurCopie + col(45), hauteur * 0.85, largeurCopie + col(45), hauteur * 0.9);

    bloc(50, 0, yS,
         {libelle(QStringLiteral("StrSousRisque")), libelle(QStringLiteral("ImpPerteVol")),
          libelle(QStringLiteral("ImpMntLoc"))});
    p.Print();
    const int yR = CLng32(p.CurrentY());
    deux(50, yR, signature);
    const int s3 = CInt16(p.TextHeight(QStringLiteral("Hg")));
    regleSignature(58, 85, yR + s3);
    posY = yR + s3;
}

}  // namespace

QString FichierImpressionLangue(const QString& Reponse)
{
    const QString dossier = QStringLiteral("c:\\userdat\\magasin\\zaririon\\");
    if (Reponse == QLatin1String("2"))
        return dossier + QStringLiteral("impAll.txt");
    if (Reponse == QLatin1String("3"))
        return dossier + QStringLiteral("impAng.txt");
    return dossier + QStringLiteral("impFrn.txt");
}

QString RetourneNumFiche(Zaririon& w)
{
    const QString legende = w.LabelNumFiche->text();
    if (w.m_numFiche > 0)
        return legende;
    DataControl& d = w.Data1;
    d.DatabaseName = glb().GlbBase;
    d.RecordSource.clear();
    d.RecordQuery = Query(QStringLiteral("Select MAX(cle) from zaririon"));
    if (!d.Refresh() || d.recordset().eof())
        return {};
    const QVariant max = d.recordset().field(0);
    return QString::number(CLng32(max.isNull() ? 0.0 : max.toDouble()) + 1);
}

namespace {
// A full line ends at its last blank: the word it was in goes on the next line (returned).
// Only a word longer than the line itself is cut where it falls.
QString suiteApresCoupure(QString& tampon, bool tropLarge)
{
    QString suite;
    const qsizetype blanc = tampon.lastIndexOf(QLatin1Char(' '));
    if (blanc > 0) {
        suite = tampon.mid(blanc + 1);
        tampon.truncate(blanc);
    } else if (tropLarge && tampon.size() > 1) {
        suite = tampon.right(1);
        tampon.chop(1);
    }
    return suite;
}
}  // namespace

QStringList DecoupeBloc(const QString& Texte, double Largeur)
{
    Printer& p = printer();
    QStringList lignes;
    const int longueur = int(std::min<qsizetype>(Texte.size(), 32767));
    int compteur = 0;
    QString tampon;
    for (int i = 0; i < longueur; ++i) {
        const QChar c = Texte.at(i);
        ++compteur;
        tampon += c;
        if (c == QLatin1Char('\r')) {
            compteur = 0;
            tampon.chop(1);
            lignes << tampon;
            tampon.clear();
            ++i;  // the line feed of the pair
        }
        const bool tropLarge = !tampon.isEmpty() && p.TextWidth(tampon) > Largeur;
        if (compteur > 65 || tropLarge) {
            const QString suite = suiteApresCoupure(tampon, tropLarge);
            lignes << tampon;
            tampon = suite;
            compteur = int(suite.size());
        }
    }
    lignes << tampon;
    return lignes;
}

void ImprimeBloc(const QString& Texte, int16_t DeuxiemeCopie, int16_t PasLigne, int16_t DecalageCopie,
                 int32_t DecalageX, double Unite)
{
    Printer& p = printer();
    const int32_t hauteurPage = CLng32(p.Height());
    int32_t position = CLng32(p.CurrentY());
    const int longueur = int(std::min<qsizetype>(Texte.size(), 32767));
    const double x1 = Unite * 5 + DecalageX;
    const double x2 = Unite * 5 + (DecalageCopie + DecalageX);
    const double seuil = hauteurPage * glb().GlbChangementPage;
    // The column ends where the second copy begins, or at the printable width: a line that
    // would run past it, or pass 66 characters, is cut at its last blank.
    const double largeur = (DeuxiemeCopie == -1 ? double(DecalageCopie) : p.ScaleWidth() - DecalageX) - Unite * 5 -
                           p.TextWidth(QStringLiteral(" "));

    auto imprimeLigne = [&](double y, const QString& s) {
        p.setCurrentY(y);
        p.setCurrentX(x1);
        p.Print(s);
        if (DeuxiemeCopie == -1) {
            p.setCurrentY(y);
            p.setCurrentX(x2);
            p.Print(s);
        }
    };

    int compteur = 0;
    QString tampon;
    for (int i = 0; i < longueur; ++i) {
        const QChar c = Texte.at(i);
        ++compteur;
        tampon += c;
        if (c == QLatin1Char('\r')) {
            position += PasLigne;
            compteur = 0;
            tampon.chop(1);
            imprimeLigne(position, tampon);
            if (seuil < position) {
                p.NewPage();
                p.Print();
                position = CLng32(hauteurPage * 0.1);
                p.setCurrentY(position);
            }
            tampon.clear();
            ++i;  // the line feed of the pair
        }
        const bool tropLarge = !tampon.isEmpty() && p.TextWidth(tampon) > largeur;
        if (compteur > 65 || tropLarge) {
            const QString suite = suiteApresCoupure(tampon, tropLarge);
            position = CLng32(p.CurrentY());
            if (seuil < position) {
                p.NewPage();
                p.Print();
                position = CLng32(hauteurPage * 0.1);
            }
            imprimeLigne(position, tampon);
            tampon = suite;
            compteur = int(suite.size());
        }
    }
    imprimeLigne(position + PasLigne, tampon);
}

bool Zaririon::ImprimeFiche(const std::function<void()>& quandImprimee)
{
    ContratImprime contrat(*this);
    if (contrat.prepare())
        contrat.imprime();
    // The document ends once, also when no copy was asked for.
    return printer().EndDoc(quandImprimee);
}
