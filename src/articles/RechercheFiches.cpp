/*
 * Supplies the shared machinery of the table search windows. A subclass's constructor places
 * pictures with image(), registers rows with critere() or rangee(), and adds the two buttons with
 * boutons(). Rows are kept in m_criteres in that order, which is the order ligne(rang) indexes.
 * Clicks on a row's first picture reach eventFilter, which steps that row's operator, and
 * Form_Load resets every row before setting the captions.
 */
#include "articles/RechercheFiches.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "core/Textes.h"
#include "platform/FormControls.h"
#include "platform/TextBox.h"

RechercheFiches::RechercheFiches(QWidget* parent, const char* nom, const QString& titre) : Form(parent)
{
    setObjectName(QString::fromLatin1(nom));
    setWindowTitle(titre);
}

RechercheFiches::~RechercheFiches() = default;

// The window filters each picture's events, which is how eventFilter sees clicks on it.
QLabel* RechercheFiches::image(QWidget* parent, const char* nom, int x, int y)
{
    auto* p = Twips::place<QLabel>(parent, x, y, 255, 255, nom);
    p->installEventFilter(this);
    return p;
}

void RechercheFiches::critere(QLabel* libelle, int texte, int16_t* operateur, QLabel* image, QLabel* image2,
                               QWidget* valeur2)
{
    m_criteres.push_back({libelle, texte, image, FichierMaitre::LigneRecherche(operateur, image, image2, valeur2)});
}

QLineEdit* RechercheFiches::valeur(const char* nom, int longueurMax)
{
    auto* t = new QLineEdit;
    t->setObjectName(QString::fromLatin1(nom));
    TextBox::setMaxLength(t, longueurMax);
    return t;
}

std::tuple<QLabel*, QLabel*, QLabel*> RechercheFiches::rangee(int top, const char* libelle, int texte,
                                                               int16_t* operateur, const char* image1, QLineEdit* a,
                                                               const char* image2, QLineEdit* b, int x2, int largeur)
{
    // Each control joins the window in reading order, so Tab walks the row from left to right.
    auto* l = Twips::place<QLabel>(this, 120, top, 2100, 255, libelle);
    QLabel* p = image(this, image1, 2300, top);
    a->setParent(this);
    Twips::place(a, 2640, top, largeur, 285);
    QLabel* p2 = image(this, image2, x2, top);
    b->setParent(this);
    Twips::place(b, x2 + 360, top, largeur, 285);
    critere(l, texte, operateur, p, p2, b);
    return {l, p, p2};
}

// Uses at(), so a rank past the rows added throws std::out_of_range instead of reading past the
// end.
FichierMaitre::LigneRecherche& RechercheFiches::ligne(int rang) { return m_criteres.at(size_t(rang)).ligne; }

void RechercheFiches::boutons(int x, int y, bool policeNormale)
{
    auto bouton = [&](const char* nom, int left, void (RechercheFiches::*clic)()) {
        QPushButton* b = policeNormale ? FormControls::bouton(this, nom, left, y)
                                       : Twips::place<QPushButton>(this, left, y, 1215, 495, nom);
        // Not auto-default, so a button that takes focus does not become the window's default
        // button.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, clic);
        return b;
    };
    Ok = bouton("Ok", x, &RechercheFiches::OK_Click);
    // Cancel sits 1260 twips to the right of OK: the 1215-twip width plus a 45-twip gap.
    Cancel = bouton("Cancel", x + 1260, &RechercheFiches::CANCEL_Click);
}

bool RechercheFiches::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        // Only a row's first picture is matched, so a click on its second picture steps nothing.
        // The event always goes on to Form afterwards.
        for (Critere& c : m_criteres) {
            if (watched == c.image) {
                c.ligne.clic();
                break;
            }
        }
    }
    return Form::eventFilter(watched, event);
}

void RechercheFiches::Form_Load()
{
    for (Critere& c : m_criteres)
        c.ligne.initialise();
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
    for (const Critere& c : m_criteres)
        c.libelle->setText(TexteNumero(c.texte));
}

void RechercheFiches::CANCEL_Click() { Unload(); }
