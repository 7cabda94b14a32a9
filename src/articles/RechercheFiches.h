#pragma once
// The search window of a table (client categories, tariffs, hotels): criterion rows, each
// with its operator picture cycling equality, greater, less, between and not between, and
// its second value shown only for the ranges; OK writes the table's list query, Cancel
// closes and leaves it as it was. The list window of the table opens it.
//
// A search derives from RechercheFiches and, in its constructor, draws its labels and value
// boxes where its designer put them, its operator pictures with image(), and hands each
// row to critere() (or draws it whole with rangee()) in the order its OK reads them; then
// boutons(). Its OK_Click reads each row's operator with ligne(rang).etat().
#include <cstdint>
#include <tuple>
#include <vector>

#include "articles/FichierMaitre.h"
#include "platform/Modal.h"

class QLabel;
class QLineEdit;
class QPushButton;

class RechercheFiches : public Form {
    Q_OBJECT
public:
    ~RechercheFiches() override;

    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;

    // Every row back to equality (its GlbOperateurN too), the captions in the user's language.
    void Form_Load() override;
    // Writes the list query and closes, or says why not and stays open.
    virtual void OK_Click() = 0;
    void CANCEL_Click();


protected:
    RechercheFiches(QWidget* parent, const char* nom, const QString& titre);

    // A 255 x 255 twips operator picture; a click on a row's first picture steps its operator.
    QLabel* image(QWidget* parent, const char* nom, int x, int y);
    // A criterion row, in the order the window's query reads them: its label with the number
    // of its text, its operator variable, its two pictures and its second value.
    void critere(QLabel* libelle, int texte, int16_t* operateur, QLabel* image, QLabel* image2, QWidget* valeur2);
    // A text box for a criterion value, placed by the row that takes it; the clerk types at
    // most `longueurMax` characters.
    static QLineEdit* valeur(const char* nom, int longueurMax);
    // A criterion row (see critere()) as the pricing searches draw it at `top` on the window:
    // the label 2100 twips wide at 120, the picture at 2300 and the first value at 2640, the
    // second picture at `x2` and the second value 360 twips further, both values `largeur`
    // wide. Gives the label and the two pictures.
    std::tuple<QLabel*, QLabel*, QLabel*> rangee(int top, const char* libelle, int texte, int16_t* operateur,
                                                 const char* image1, QLineEdit* a, const char* image2,
                                                 QLineEdit* b, int x2, int largeur);
    // The row `rang` (0 for the first) as critere() added it.
    FichierMaitre::LigneRecherche& ligne(int rang);
    // OK at (x, y) and Cancel beside it, 1215 x 495 twips each; their captions in the plain
    // face of the table windows' buttons, or in the window's own face.
    void boutons(int x, int y, bool policeNormale);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Critere {
        QLabel* libelle;
        int texte;
        QLabel* image;
        FichierMaitre::LigneRecherche ligne;
    };
    std::vector<Critere> m_criteres;
};
