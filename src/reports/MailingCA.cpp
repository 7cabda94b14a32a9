/*
 * Collects a minimum turnover, a country, a locality and, for the till, a range of days, then
 * writes the addresses of the clients above that minimum to a tab-separated file. OK_Click checks
 * the inputs and picks one of two exports by GlbTypeLoc. exporteCaisse sums the sorted till rows
 * of the main database by client, while exporteLocations writes one archived contract a line. Both
 * exports add the country and locality conditions through filtres and write through FichierExport
 * to CheminFichier. Text1 takes part only through the event filter, which fills the locality list
 * when the box loses focus.
 */
#include "reports/MailingCA.h"

#include <QEvent>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/DateSerial.h"
#include "data/JetSql.h"
#include "data/Lecteur.h"
#include "data/Recordset.h"
#include "data/tables/ContractTables.h"
#include "data/tables/TillTables.h"
#include "parties/LocaliteDepuisNpa.h"
#include "platform/Dialogs.h"
#include "core/FichierExport.h"
#include "platform/MaskedEdit.h"
#include "platform/WinPath.h"
#include "core/FCT.h"
#include "core/Globals.h"
#include "core/NumberText.h"
#include "core/SaisieEntier.h"
#include "core/SaisieNombre.h"
#include "core/Textes.h"

namespace {

// The busy pointer for as long as the export runs, whichever way it ends.
class Occupe {
public:
    explicit Occupe(QWidget* w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~Occupe() { m_w->unsetCursor(); }
    // Copying is deleted because a copy would unset the pointer a second time, and early, when it
    // was destroyed.
    Occupe(const Occupe&) = delete;
    Occupe& operator=(const Occupe&) = delete;

private:
    QWidget* m_w;
};

// The separator of both exports.
const QChar kTab = QLatin1Char('\t');

// Reads the addresses the query selects in the database file; false after the message
// when the file or the query fails or no address is selected.
bool litAdresses(Recordset& rs, const QString& chemin, const Query& q)
{
    auto base = OuvreBase(chemin);
    if (!base)
        return false;
    if (!rs.open(*base, q)) {
        ErreurBase(rs.reason());
        return false;
    }
    // After open, eof means no row was selected; otherwise the recordset is left on its first row,
    // which the caller reads before moving.
    if (rs.eof()) {
        dialogs().MsgBox(texteLangue("MsgAucAdres"), vbCritical);
        return false;
    }
    return true;
}

}  // namespace

MailingCA::MailingCA(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("MailingCA"));
    setWindowTitle(TexteNumero(921));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // Names the widget and returns it as a QWidget*, hence the static_cast back to each widget's
    // own type.
    const auto nomme = [](QWidget* w, const char* nom) {
        w->setObjectName(QString::fromLatin1(nom));
        return w;
    };
    Label1 = static_cast<QLabel*>(nomme(new QLabel(this), "Label1"));
    ChiffreAffaire = static_cast<MaskedEdit*>(nomme(new MaskedEdit(this), "ChiffreAffaire"));
    ChiffreAffaire->setFormat(QStringLiteral("####.#0"));
    Label3 = static_cast<QLabel*>(nomme(new QLabel(this), "Label3"));
    Text1 = static_cast<QLineEdit*>(nomme(new QLineEdit(this), "Text1"));
    Text5 = static_cast<QComboBox*>(nomme(new QComboBox(this), "Text5"));
    // Editable with NoInsert: a typed locality filters as it stands without being added to the
    // list.
    Text5->setEditable(true);
    Text5->setInsertPolicy(QComboBox::NoInsert);
    Label2 = static_cast<QLabel*>(nomme(new QLabel(this), "Label2"));
    Combo1 = static_cast<QComboBox*>(nomme(new QComboBox(this), "Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Label4 = static_cast<QLabel*>(nomme(new QLabel(TexteNumero(922), this), "Label4"));
    TextDateDe = static_cast<QLineEdit*>(nomme(new QLineEdit(this), "TextDateDe"));
    Label5 = static_cast<QLabel*>(nomme(new QLabel(TexteNumero(923), this), "Label5"));
    TextDateA = static_cast<QLineEdit*>(nomme(new QLineEdit(this), "TextDateA"));
    Ok = static_cast<QPushButton*>(nomme(new QPushButton(this), "Ok"));
    Command3d1 = static_cast<QPushButton*>(nomme(new QPushButton(this), "Command3d1"));

    auto* grille = new QGridLayout;
    grille->addWidget(Label1, 0, 0);
    grille->addWidget(ChiffreAffaire, 0, 1);
    grille->addWidget(Label3, 1, 0);
    grille->addWidget(Text1, 1, 1);
    grille->addWidget(Text5, 1, 2);
    grille->addWidget(Label2, 2, 0);
    // The country box spans both input columns; the locality box sits beside the postcode.
    grille->addWidget(Combo1, 2, 1, 1, 2);
    grille->addWidget(Label4, 3, 0);
    grille->addWidget(TextDateDe, 3, 1);
    grille->addWidget(Label5, 4, 0);
    grille->addWidget(TextDateA, 4, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(Ok);
    boutons->addWidget(Command3d1);
    auto* tout = new QVBoxLayout(this);
    tout->addLayout(grille);
    tout->addLayout(boutons);
    // 360 by 220 pixels.
    setFixedSize(5400 / 15, 3300 / 15);
    // The label text is read by the lambda only when it is needed, so the text that Form_Load sets
    // later is the one used.
    DeclareNombre(ChiffreAffaire, [this] { return Label1->text(); }, FormesSaisie::Positif);

    connect(Ok, &QPushButton::clicked, this, &MailingCA::OK_Click);
    connect(Command3d1, &QPushButton::clicked, this, &MailingCA::Command3D1_Click);
    // Lets eventFilter see Text1's focus-out, the only event this form reacts to there.
    Text1->installEventFilter(this);
}

bool MailingCA::eventFilter(QObject* watched, QEvent* event)
{
    // The event is always passed on to Form afterwards, never consumed here.
    if (watched == Text1 && event->type() == QEvent::FocusOut)
        Text1_LostFocus();
    return Form::eventFilter(watched, event);
}

void MailingCA::Form_Load()
{
    Label1->setText(TexteNumero(237));
    Label2->setText(TexteNumero(238));
    Label3->setText(TexteNumero(239));
    Ok->setText(TexteNumero(328));
    Command3d1->setText(TexteNumero(329));
    for (const char* pays : {"SUISSE", "FRANCE", "AUTRICHE", "ETATS UN.", "BELGIQUE", "ITALIE", "ALLEMAGNE", "NORVEGE", "DANEMARK",
                             "ESPAGNE", "HOLLANDE", "GRANDE BR.", "AFRIQUE SUD"})
        Combo1->addItem(QString::fromLatin1(pays));
    // Adding items to an empty combo selects the first one; clearing the index and the text leaves
    // both filters empty, so filtres adds no condition until the user chooses.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
    Text5->setEditText(QString());
}

void MailingCA::Text1_LostFocus()
{
    if (!Text1->text().isEmpty())
        LocaliteDepuisNpa(Text1->text());
}

void MailingCA::LocaliteDepuisNpa(const QString& Npa)
{
    // Only postcodes from 1000 to 9658 are looked up: "1200" is, "75001" and "12" are left alone.
    const double npa = NumeroPostal(Npa);
    if (!(npa > 999 && npa < 9659))
        return;
    auto base = OuvreBase(glb().GlbBase);
    if (base)
        ::LocaliteDepuisNpa(*base, Npa, Text5, Combo1);
}

QString MailingCA::CheminFichier() { return glb().GlbEmplacementProgramme + QStringLiteral("\\adresse.txt"); }

bool MailingCA::litJour(QLineEdit* Boite, int Message, int* Jour)
{
    *Jour = 0;
    if (Boite->text().isEmpty())
        return true;
    bool ok = false;
    // The box is trimmed first, so surrounding spaces do not make a date invalid.
    const double serie = DateSerial::fromText(Boite->text().trimmed(), &ok);
    if (!ok) {
        dialogs().MsgBox(TexteNumero(Message), vbOKOnly);
        Boite->setFocus();
        Boite->selectAll();
        return false;
    }
    *Jour = serie > 0 ? int(serie) : 0;
    return true;
}

void MailingCA::OK_Click()
{
    int debut = 0, fin = 0;
    // Short-circuit: the last day is only read when the first day is valid, so at most one message
    // is shown.
    if (!litJour(TextDateDe, 531, &debut) || !litJour(TextDateA, 529, &fin))
        return;
    // The minimum as any amount is typed ("1'000", "99,95"); another text is told, nothing exported.
    const std::optional<double> lu = ControleNombre(ChiffreAffaire);
    if (!lu)
        return;
    const double minimum = *lu;
    // Written as a negation, this also rejects a NaN; exactly 10 is refused as well.
    if (!(minimum > 10)) {
        dialogs().MsgBox(texteLangue("MsgCAMin10"), vbCritical);
        return;
    }
    const int16_t mode = glb().GlbTypeLoc;
    // Any mode other than 3 goes to the contracts, the mode itself becoming the TypeLoc filter.
    if (mode == 3)
        exporteCaisse(minimum, debut, fin);
    else
        exporteLocations(minimum, mode);
}

void MailingCA::Command3D1_Click() { Unload(); }

// The country and the locality filter the rows when they are given.
void MailingCA::filtres(Query& q) const
{
    // The current text is used even when it was typed and is not in the list. Each condition
    // starts with " and", so the query must already hold a where clause.
    if (!Combo1->currentText().isEmpty())
        q.append(QStringLiteral(" and pays = ?"), {Combo1->currentText()});
    if (!Text5->currentText().isEmpty())
        q.append(QStringLiteral(" and Localite = ?"), {Text5->currentText()});
}

void MailingCA::exporteCaisse(double Minimum, int Debut, int Fin)
{
    // The message comes before the busy pointer, so the pointer is not shown while the user reads
    // it.
    dialogs().MsgBox(TexteNumero(574), vbOKOnly);
    Occupe occupe(this);
    // A first day alone selects the days after it; with a last day, both days are included.
    Query q(QStringLiteral("Select Titre,Nom, prenom, adresse,adresse2,Adresse3,npa, localite, encaissementTotal from CaisseClient "
                           "where EncaissementTotal > 0 "));
    // A last day given without a first day adds no day condition at all.
    if (Debut > 0 && Fin > 0)
        q.append(QStringLiteral("and ")).append(JetSql::betweenCondition(QStringLiteral("date"), Debut, Fin));
    else if (Debut > 0)
        q.append(QStringLiteral("and date > ?"), {Debut});
    filtres(q);
    // This order puts one client's rows next to each other, which the grouping below relies on.
    q.append(QStringLiteral(" order by nom, prenom, adresse"));
    Recordset rs;
    if (!litAdresses(rs, glb().GlbBase, q))
        return;

    // Adjacent rows of the same name, first name and address make one client; the line
    // shows the first row's title, address lines, postcode and locality.
    FichierExport lignes(kTab);
    lignes.ligne({QStringLiteral("Nom"), QStringLiteral("Titre"), QStringLiteral("Prenom"), QStringLiteral("Adresse"),
                  QStringLiteral("Adresse2"), QStringLiteral("Adresse3"), QStringLiteral("Npa"), QStringLiteral("Localite"),
                  QStringLiteral("Encaissement")});
    QStringList groupe;  // name, first name, address
    QStringList champsGroupe;
    double total = 0;
    // Writes the group only when its sum is strictly above the minimum: with a minimum of 100,
    // rows of 60 and 50 give 110 and a line, while a sum of exactly 100 gives none.
    const auto ferme = [&] {
        if (total > Minimum) {
            lignes.champs(champsGroupe);
            lignes.champ(FormateMontant(total));
            lignes.finLigne();
        }
    };
    const auto ouvre = [&] {
        using namespace CaisseClientF;
        groupe = {rs.fieldText(Nom), rs.fieldText(Prenom), rs.fieldText(Adresse)};
        champsGroupe = {rs.fieldText(Nom),      rs.fieldText(Titre),    rs.fieldText(Prenom), rs.fieldText(Adresse),
                        rs.fieldText(Adresse2), rs.fieldText(Adresse3), rs.fieldText(Npa),    rs.fieldText(Localite)};
        total = 0;
    };
    // Opened on the first row before the loop, so that row matches the key and no empty group is
    // closed.
    ouvre();
    for (; !rs.eof(); rs.moveNext()) {
        using namespace CaisseClientF;
        // The texts are compared exactly, so names that differ only by case or spacing make
        // separate clients.
        if (QStringList{rs.fieldText(Nom), rs.fieldText(Prenom), rs.fieldText(Adresse)} != groupe) {
            ferme();
            ouvre();
        }
        total += rs.fieldDouble(Encaissementtotal);
    }
    // The last client is closed here, since the loop only closes a group when the next one starts.
    ferme();
    // When no client passes the minimum, the file is still written, holding the heading alone.
    if (lignes.ecritOuDit(CheminFichier()))
        dialogs().MsgBox(texteLangue("MsgFichieAdreCree"), vbInformation);
}

void MailingCA::exporteLocations(double Minimum, int16_t TypeLoc)
{
    // Contracts without a postcode are never selected. Most of a season's contracts pass
    // the minimum: the table is read once in its own order, not through the kind's index
    // and a look-up of each contract.
    Query q(QStringLiteral("Select Nom, prenom, adresse, localite, npa, encaissement from Zaririon where encaissement > ? "
                           "and +TypeLoc = ? and Npa <> '' "),
            {Minimum, TypeLoc});
    // The parameters of the filters follow the minimum and TypeLoc, in the order of the question
    // marks.
    filtres(q);
    auto base = OuvreBase(glb().GlbBaseArchive);
    // The query is built before the archive is opened; when it does not open, the method ends
    // here.
    if (!base)
        return;
    // Each contract's line is encoded as its row is read: the file's bytes are all that is
    // held, however many contracts the season has.
    FichierExport lignes(kTab);
    lignes.ligne({QStringLiteral("Nom"), QStringLiteral("Prenom"), QStringLiteral("Adresse"), QStringLiteral("Npa"),
                  QStringLiteral("Localite"), QStringLiteral("Encaissement")});
    // A season's contracts share a few prices: each amount is written out once.
    QHash<double, QString> montants;
    {
        Lecteur rs;
        for (rs.ouvre(*base, q); rs.ok && rs.ligne; rs.avance()) {
            // The select reads localite before npa; the order 0, 1, 2, 4, 3 writes them in the
            // heading's order, postcode first.
            for (const int col : {0, 1, 2, 4, 3})
                lignes.champ(rs.texte(col));
            if (rs.nul(5)) {
                // A null amount leaves the cell empty rather than writing 0.
                lignes.champ({});
            } else {
                const double montant = rs.nombre(5);
                // The key is the exact double, so 479.5 is formatted once and every later 479.5
                // reuses the text.
                auto texte = montants.constFind(montant);
                if (texte == montants.cend())
                    texte = montants.insert(montant, TexteNombreSigne(montant));
                lignes.champ(*texte);
            }
            lignes.finLigne();
        }
        // ok is false after the loop only when the engine failed part-way, and then no file is
        // written.
        if (!rs.ok) {
            ErreurBase(rs.raison(*base));
            return;
        }
    }
    // nombre counts the heading line, so 1 means no contract was selected.
    if (lignes.nombre() == 1) {
        dialogs().MsgBox(texteLangue("MsgAucAdres"), vbCritical);
        return;
    }
    // The count leaves out the heading: 43 lines means 42 addresses.
    const QString question = texteLangue("MsgNbreAdre") + QLatin1Char(' ') + QString::number(lignes.nombre() - 1) + QLatin1Char('\r') +
                             texteLangue("MsgQuesConCReFichAd");
    if (dialogs().MsgBox(question, vbYesNo + vbQuestion) != vbYes)
        return;
    // The busy pointer covers only the write, after the user has answered.
    Occupe occupe(this);
    if (lignes.ecritOuDit(CheminFichier()))
        dialogs().MsgBox(texteLangue("MsgFichieAdreCree"), vbInformation);
}
