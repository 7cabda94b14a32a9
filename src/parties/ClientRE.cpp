/*
 * The client search window, whose result is the client query the list then shows. The constructor
 * lays out eight criterion rows: seven pairs of text boxes and a country pair of lists. Each row
 * gets two operator pictures, and a LigneRecherche is bound to a global operator of Globals.
 * Form_Load fills the lists and initialises the rows; each click on a row's picture goes to that
 * row. Ok or F5 builds a SELECT from the rows and the three single lists, has requeteListe turn it
 * into a query, stores that in GlbSqlClient and closes; Cancel or Esc closes and leaves
 * GlbSqlClient unchanged.
 */
#include "parties/ClientRE.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "parties/HotelEmployeCommun.h"
#include "parties/ListeFichier.h"
#include "platform/Dialogs.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/Textes.h"

using namespace FicheParties;
using FichierMaitre::EcritureRecherche;

namespace {

// Rows are numbered from 1, so slot 0 is empty; the constructor calls this only with 1 to 8, each
// row getting its own operator field of Globals.
int16_t* operateur(int ligne)
{
    Globals& g = glb();
    int16_t* v[] = {nullptr,           &g.GlbOperateur1, &g.GlbOperateur2, &g.GlbOperateur3, &g.GlbOperateur4,
                    &g.GlbOperateur5, &g.GlbOperateur6, &g.GlbOperateur7, &g.GlbOperateur8};
    return v[ligne];
}

// Fills a list without choosing an entry: an untouched list is no criterion.
void remplit(QComboBox* c, const QStringList& items)
{
    c->addItems(items);
    // Index -1 selects nothing and the cleared edit text keeps an editable list blank, so
    // currentText() starts empty.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

QLabel* image(QWidget* parent, const QString& name, int x, int y)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    place(l, x, y, 255, 255);
    return l;
}

}  // namespace

ClientRE::ClientRE(QWidget* parent) : Form(parent) { construitFenetre(); }

void ClientRE::construitFenetre()
{
    setObjectName(QStringLiteral("ClientRE"));
    setWindowTitle(TexteNumero(377));
    setFixedSize(px(8280), px(4275));
    styleFiche(this);
    // Maximum lengths of Text1..Text7 by row, slot 0 unused; row 4 allows 7 characters, the others
    // 15 or 25.
    const int longueurs[] = {0, 25, 25, 25, 7, 25, 15, 25};
    for (int n = 1; n <= 8; ++n) {
        // Rows are 300 apart from 120, so row 8 sits at 2220, the height of Combo1 and Combo2,
        // which serve as that row's two values.
        const int y = 120 + 300 * (n - 1);
        Label[size_t(n)] = etiquette(this, QStringLiteral("Label%1").arg(n).toLatin1().constData(), 60, y);
        // Picture names are shifted by one: row 1 uses Picture2 and Picture102, row 8 Picture9 and
        // Picture109.
        Picture[size_t(n + 1)] = image(this, QStringLiteral("Picture%1").arg(n + 1), 1455, y);
        Picture1xx[size_t(n + 1)] = image(this, QStringLiteral("Picture%1").arg(101 + n), 4455, y);
        // Only the first picture of each row is watched, so eventFilter can turn a click into that
        // row's Picture_Click.
        Picture[size_t(n + 1)]->installEventFilter(this);
        if (n <= 7) {
            Text[size_t(n)] = boiteTexte(this, QStringLiteral("Text%1").arg(n).toLatin1().constData(), 1800, y, 2000,
                                         longueurs[n]);
            Text1xx[size_t(n)] = boiteTexte(this, QStringLiteral("Text%1").arg(100 + n).toLatin1().constData(), 4800,
                                            y, 2000, longueurs[n]);
        }
    }
    Combo1 = liste(this, "Combo1", 1800, 2220, 2355);
    Combo2 = liste(this, "Combo2", 4800, 2220, 2355);
    auto fixe = [this](const char* name, int y, const QString& caption) {
        etiquette(this, name, 60, y)->setText(caption);
    };
    fixe("Label27", 2640, TexteNumero(685));
    ComboMoniteur = liste(this, "ComboMoniteur", 1800, 2580, 3375);
    fixe("Label26", 3000, TexteNumero(969));
    Activite = liste(this, "Activite", 1800, 2940, 3375);
    fixe("Label23", 3360, TexteNumero(964));
    ProvenanceClient = liste(this, "ProvenanceClient", 1800, 3300, 3375);
    Ok = bouton(this, "Ok", 5760, 3720);
    Cancel = bouton(this, "Cancel", 7020, 3720);
    connect(Ok, &QPushButton::clicked, this, &ClientRE::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &ClientRE::CANCEL_Click);

    // Row 8 gets Combo2 as its second value; rows 1 to 7 get their second text box.
    for (int n = 1; n <= 8; ++n)
        m_lignes[size_t(n)] = FichierMaitre::LigneRecherche(
            operateur(n), Picture[size_t(n + 1)], Picture1xx[size_t(n + 1)],
            n <= 7 ? static_cast<QWidget*>(Text1xx[size_t(n)]) : static_cast<QWidget*>(Combo2));

    // F5 searches and Esc leaves from the first values and the buttons; the second values
    // and the three lists have no keys of their own.
    QList<QWidget*> touches = {Combo1, Ok, Cancel};
    for (int n = 1; n <= 7; ++n)
        touches << Text[size_t(n)];
    for (QWidget* w : touches)
        routeKeys(w, [this](int& k, int s) { ToucheRecherche(k, s); });
}

bool ClientRE::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a watched picture is consumed; every other event goes on to Form.
    if (event->type() == QEvent::MouseButtonPress)
        for (int n = 1; n <= 8; ++n)
            if (watched == Picture[size_t(n + 1)]) {
                Picture_Click(n);
                return true;
            }
    return Form::eventFilter(watched, event);
}

void ClientRE::Form_Load()
{
    ChargePays();
    remplit(ProvenanceClient, ListeFichier::LitElementsTypes(ListeFichier::Chemin(6)));
    remplit(Activite, ListeFichier::LitElementsTypes(ListeFichier::Chemin(7)));
    for (int n = 1; n <= 8; ++n)
        m_lignes[size_t(n)].initialise();
    Ok->setText(TexteNumero(328));
    Cancel->setText(TexteNumero(329));
    // Caption numbers for Label1..Label8, slot 0 unused.
    const int textes[] = {0, 388, 380, 373, 381, 375, 382, 383, 384};
    for (int n = 1; n <= 8; ++n)
        Label[size_t(n)]->setText(TexteNumero(textes[n]));
    RempliMoniteur();
}

void ClientRE::ChargePays()
{
    const QStringList pays = ListeFichier::LitElements(ListeFichier::Chemin(2));
    remplit(Combo1, pays);
    remplit(Combo2, pays);
}

void ClientRE::RempliMoniteur()
{
    const QString fichier = glb().GlbFichierMoniteur;
    // With no instructor file set, the instructor list stays empty.
    if (fichier.trimmed().isEmpty())
        return;
    remplit(ComboMoniteur, ListeFichier::LitLignes(fichier));
}

void ClientRE::Picture_Click(int Ligne)
{
    // Row numbers outside 1..8 are ignored.
    if (Ligne >= 1 && Ligne <= 8)
        m_lignes[size_t(Ligne)].clic();
}

QString ClientRE::TexteRecherche() const
{
    using Q = EcritureRecherche;
    EcritureRecherche e(QStringLiteral("Select cle, nom,prenom,adresse,npa,localite,identite From Client"));
    // The name and first-name rows: state 0 is the range around the typed text.
    auto nomOuPrenom = [&](int n, const QString& champ, bool prenom) {
        const QString a = Text[size_t(n)]->text();
        const QString b = Text1xx[size_t(n)]->text();
        const int etat = m_lignes[size_t(n)].etat();
        // A row with no first value adds nothing; Between and outside also need the second value.
        if (a.isEmpty())
            return;
        if ((etat == FichierMaitre::EtatEntre || etat == FichierMaitre::EtatHorsDe) && b.isEmpty())
            return;
        // The first criterion written opens the WHERE clause, every later one is joined with AND.
        QString t = (e.premiere() ? QStringLiteral(" where  (") : QStringLiteral(" AND (")) + champ;
        switch (etat) {
        case FichierMaitre::EtatEgal: {
            const QString haut = IncrementeDernierCar(a);
            const QString bas = DecrementeDernierCar(a);
            t += QStringLiteral(" BETWEEN ") + Q::Q(haut) + QStringLiteral("  AND ") + Q::Q(bas) +
                 (prenom ? QStringLiteral(" Or Prenom = ") + Q::Q(bas) : QStringLiteral(" OR Nom = ") + Q::Q(haut)) +
                 QStringLiteral(")");
            break;
        }
        case FichierMaitre::EtatPlusGrand: t += QStringLiteral(" > ") + Q::Q(a) + QStringLiteral(")"); break;
        case FichierMaitre::EtatPlusPetit: t += QStringLiteral(" < ") + Q::Q(a) + QStringLiteral(")"); break;
        case FichierMaitre::EtatEntre:
            t += QStringLiteral(" BETWEEN ") + Q::Q(a) + QStringLiteral("  AND ") + Q::Q(b) + QStringLiteral(")");
            break;
        // Any other state is written as NOT BETWEEN the two values.
        default:
            t += QStringLiteral(" NOT BETWEEN ") + Q::Q(a) + QStringLiteral("  AND ") + Q::Q(b) + QStringLiteral(") ");
            break;
        }
        e.ajoute(t);
    };
    // The other text rows leave the wording to EcritureRecherche::ligne, with the row's state and
    // both values.
    auto simple = [&](int n, const QString& champ) {
        e.ligne(champ, EcritureRecherche::Texte, m_lignes[size_t(n)].etat(), Text[size_t(n)]->text(),
                Text1xx[size_t(n)]->text());
    };
    // The three single lists always compare their current text for equality.
    auto liste = [&](QComboBox* c, const QString& champ) {
        e.ligne(champ, EcritureRecherche::Texte, FichierMaitre::EtatEgal, c->currentText(), QString());
    };
    nomOuPrenom(1, QStringLiteral("Nom"), false);
    nomOuPrenom(2, QStringLiteral("Prenom"), true);
    simple(3, QStringLiteral("Adresse"));
    simple(4, QStringLiteral("Npa"));
    simple(5, QStringLiteral("Localite"));
    simple(6, QStringLiteral("Telephon"));
    simple(7, QStringLiteral("Identite"));
    liste(ComboMoniteur, QStringLiteral("TxtMoniteur"));
    liste(Activite, QStringLiteral("Activites"));
    liste(ProvenanceClient, QStringLiteral("Provenance"));
    // The country row takes its operator from row 8 and its values from the two country lists.
    e.ligne(QStringLiteral("Pays"), EcritureRecherche::Texte, m_lignes[8].etat(), Combo1->currentText(),
            Combo2->currentText());
    // The list comes back sorted by name, then first name.
    return e.texte() + QStringLiteral(" order by nom,prenom");
}

void ClientRE::RechercherClient()
{
    QString erreur;
    // When the text cannot be made into a query, the message is shown and the window stays open,
    // so the criteria can be corrected.
    const std::optional<Query> q = FichierMaitre::requeteListe(TexteRecherche(), &erreur);
    if (!q) {
        dialogs().MsgBox(erreur, vbExclamation);
        return;
    }
    // The list and the address export read GlbSqlClient afterwards.
    glb().GlbSqlClient = *q;
    Unload();
}

void ClientRE::OK_Click() { RechercherClient(); }
void ClientRE::CANCEL_Click() { Unload(); }

void ClientRE::ToucheRecherche(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == Qt::Key_F5) {
        // KeyCode is cleared so the caller treats F5 and Esc as handled.
        KeyCode = 0;
        RechercherClient();
    } else if (KeyCode == Qt::Key_Escape) {
        KeyCode = 0;
        Unload();
    }
}
