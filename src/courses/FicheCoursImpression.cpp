// The printed course sheet: one portrait page with two identical copies, one in each half.
#include "courses/FicheCours.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "courses/CoursCommun.h"
#include "platform/Printer.h"
#include "core/FCT.h"
#include "data/DateSerial.h"
#include "core/Globals.h"
#include "core/Langues.h"
#include "core/NumberText.h"

namespace {

struct Article {
    double x;
    double facteur;  // y: the copy's top margin plus this many row steps
    double taille;
    QString texte;
};

}  // namespace

void FicheCours::Command3_Click()
{
    const Globals& g = glb();
    EcritImprimanteDefaut(g.GlbImprimanteLoc);
    ChoisitImprimante(g.GlbImprimanteLoc);
    Printer& p = printer();
    p.setOrientation(vbPRORPortrait);
    const double W = p.Width();
    const double H = p.Height();
    const double d = CLng32(0.065 * H);
    const double X1 = 0.05 * W;
    const double X2 = 0.15 * W;
    const double h = CLng32(W / 2);
    const double Y0 = 0.05 * H;
    const double L = W / 2.5;
    const double hauteurLogo = CLng32(0.1 * H);
    const double largeurLogo =
        Picture1.isNull() || Picture1.height() == 0 ? 0 : CLng32(0.1 * H * Picture1.width() / Picture1.height());

    const QString debut = ComboDateDebut->currentText();
    const QString fin = ComboDateFin->currentText();
    const bool unJour = debut == fin;
    const QString jours = unJour ? debut : debut + QStringLiteral("  -  ") + fin;
    // The sheet is worded in French and English: the days are named in French whatever
    // language the screen speaks.
    const auto nomJour = [](const QString& texte) {
        bool ok = false;
        const double serie = DateSerial::fromText(texte, &ok);
        return ok ? Langues::nomJour(DateSerial::toDate(serie), 1) : QString();
    };
    const QString nomsJours = unJour ? nomJour(debut) : nomJour(debut) + QStringLiteral("   -   ") + nomJour(fin);
    const QString commentaire = TextRemarques->toPlainText();

    // Captions at a size that reads on paper; an empty language or level leaves no lone slash.
    const double legende = 8;
    const QString langues = ComboLangues->currentText().trimmed();
    const QString niveau = ComboNiveau->currentText().trimmed();
    const QString langueNiveau = langues.isEmpty() || niveau.isEmpty()
                                     ? langues + niveau
                                     : ComboLangues->currentText() + QStringLiteral("     /     ") + ComboNiveau->currentText();
    // The days and their names take two lines below the hours: the instructor's rows come
    // after them, so that his caption never sits on the date line.
    const QList<Article> articles{
        {X1, 0.8, legende, QStringLiteral("Nom")},
        {X2, 1.0, 14, TextNom->text() + QStringLiteral(" ") + TextPrenom->text()},
        {X1, 1.6, legende, QStringLiteral("Cours / Lesson")},
        {X2, 1.8, 14, ComboTypeCours->currentText()},
        {X1, 2.4, legende, QStringLiteral("Langues Niveau / Language Level")},
        {X2, 2.6, 14, langueNiveau},
        {X1, 3.2, legende, QStringLiteral("Rendez-vous / Meeting point")},
        {X2, 3.4, 14, ComboRendezVous->currentText()},
        {X1, 4.0, legende, QStringLiteral("Heure et date du cours / Date and Lesson Time")},
        {X2, 4.2, 14, HeureDebut->currentText() + QStringLiteral("  -  ") + HeureFin->currentText()},
        // -1: the days and their names follow on the next lines
        {X2, -1, 14, jours},
        {X2, -1, 12, nomsJours},
        {X1, 5.4, legende, QStringLiteral("Moniteur / Teacher")},
        {X2, 5.6, 14, ComboMoniteur->currentText()},
        {h + X1, 1.8, legende, QStringLiteral("Telephone")},
        {h + X2, 2.0, 14, TextTelephone->text()},
        {h + X1, 2.8, legende, QStringLiteral("Logement")},
        {h + X2, 3.0, 14, TextLogement->text()},
        {h + X1, 3.8, legende, QStringLiteral("Prix cours")},
        {h + X2, 4.0, 14, TextPrix->text() + QStringLiteral(" CHF")},
        {h + X1, 4.8, legende, QStringLiteral("Commentaire")},
    };

    for (const double decalage : {0.0, double(CLng32(H / 2))}) {
        if (!Picture1.isNull())
            p.PaintPicture(Picture1, 2, decalage + 2, largeurLogo, hauteurLogo,
                           Cours::fichierZaririon(QStringLiteral("LogoImpCrs.bmp")));
        p.setFontName(QStringLiteral("Arial"));
        for (const Article& a : articles) {
            p.setCurrentX(a.x);
            if (a.facteur >= 0)
                p.setCurrentY(decalage + Y0 + a.facteur * d);
            p.setFontSize(a.taille);
            // A value of the left half ends before the right half's captions begin.
            const double fin = a.x < h ? h + X1 : p.ScaleWidth();
            p.Print(p.Fit(a.texte, fin - a.x - p.TextWidth(QStringLiteral(" "))));
        }

        // The comment, wrapped at blanks into lines no wider than L.
        const double yCommentaire = decalage + Y0 + 5 * d;
        p.setFontSize(legende);
        p.setCurrentX(h + X1);
        p.setCurrentY(yCommentaire);
        if (p.TextWidth(commentaire) <= L) {
            p.Print(commentaire);
            continue;
        }
        QStringList mots;
        const int dernier = DecoupeChaine(mots, commentaire, QStringLiteral(" "));
        const double pas = p.TextHeight(QStringLiteral("AA"));
        QString ligne;
        int k = 0;
        for (int i = 0; i <= dernier; ++i) {
            if (p.TextWidth(ligne + mots[i]) <= L) {
                ligne += QStringLiteral(" ") + mots[i];
            } else {
                p.setCurrentX(h + X1);
                p.setCurrentY(yCommentaire + k * pas);
                p.Print(ligne, false);
                ++k;
                ligne = mots[i];
            }
        }
        p.setCurrentX(h + X1);
        p.setCurrentY(yCommentaire + k * pas);
        p.Print(ligne);
    }
    p.EndDoc();
}
