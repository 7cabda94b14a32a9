#include "core/SaisieNombre.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include "core/Textes.h"
#include "platform/Dialogs.h"
#include "platform/FlexGrid.h"
#include "platform/MaskedEdit.h"
#include "platform/TextBox.h"

namespace {
const char* const kDernierNombre = "dernierNombre";
const char* const kRefuse = "texteRefuse";         // the text of the box last refused, told
const char* const kRefusEnCours = "refusEnCours";  // the message of its refusal is up
const char* const kSurveille = "nombreSurveille";  // checked as the clerk leaves it
const char* const kNombreMontre = "nombreMontre";
const char* const kTexteMontre = "texteMontre";

// What the clerk typed: a masked box shows its display format while it has not the focus,
// and the prompts of its input mask where nothing was typed.
QString texteBoite(const QLineEdit* Boite)
{
    if (const auto* masque = qobject_cast<const MaskedEdit*>(Boite))
        return masque->Mask().isEmpty() ? masque->Text() : masque->ClipText();
    return Boite->text();
}

// A text of the box as it would read once set in it (its mask's prompts are no characters).
QString texteDeMasque(const QLineEdit* Boite, const QString& Texte)
{
    QString t = Texte;
    if (const auto* masque = qobject_cast<const MaskedEdit*>(Boite))
        t.remove(masque->PromptChar());
    return t.trimmed();
}

// The roads by which a box's text comes to be checked: a check the clerk asks for (Enter, a
// save, a key that uses the box's number), or the box's own check as the clerk leaves it.
enum class Voie { Demande, Sortie };

// One refusal, one message. For one doing of the clerk several roads may find the same
// text of a box refused: Enter and then the message box taking the focus from the box, a
// Tab or a click elsewhere and then a save's check. Whichever comes first tells it; while its
// message is up no road tells it again, and the box's own check as it is left does not tell
// again a text already told (the clerk has seen it and not changed it since). A check the
// clerk asks for again once the message is closed tells it again: nothing else says why
// nothing was done.
bool refusDejaDit(const QLineEdit* Boite, const QString& Texte, Voie voie)
{
    if (Boite->property(kRefusEnCours).toBool())
        return true;
    const QVariant dit = Boite->property(kRefuse);
    return voie == Voie::Sortie && dit.isValid() && dit.toString() == Texte;
}

// Tells the refusal of the box's `Texte` with `Message` unless refusDejaDit says it was told;
// false when it was. The text is marked told before the message shows, so that the roads
// its showing sets going find it told.
bool ditRefus(QLineEdit* Boite, const QString& Texte, const QString& Message, Voie voie)
{
    if (refusDejaDit(Boite, Texte, voie))
        return false;
    Boite->setProperty(kRefuse, Texte);
    Boite->setProperty(kRefusEnCours, true);
    const QPointer<QLineEdit> boite(Boite);
    dialogs().MsgBox(Message, vbExclamation);
    if (boite)
        boite->setProperty(kRefusEnCours, QVariant());
    return true;
}

void ecritBoite(QLineEdit* Boite, const QString& Texte)
{
    if (auto* masque = qobject_cast<MaskedEdit*>(Boite))
        masque->setText(Texte);
    else
        Boite->setText(Texte);
}

int texteForme(const FormeSaisie& forme)
{
    if (!forme.decimales)
        return 42;
    return forme.signe ? 40 : 41;
}

// The declaration a box carries, as a child object found by its name.
class DeclarationBoite : public QObject {
public:
    DeclarationBoite(QObject* boite, DeclarationNombre d) : QObject(boite), declaration(std::move(d))
    {
        setObjectName(kNom);
    }
    static constexpr const char* kNom = "declarationNombre";
    DeclarationNombre declaration;
};

// The declarations of a grid's number columns.
class DeclarationColonnes : public QObject {
public:
    explicit DeclarationColonnes(QObject* grille) : QObject(grille) { setObjectName(kNom); }
    static constexpr const char* kNom = "declarationColonnesNombre";
    QMap<int, DeclarationNombre> colonnes;
};

QStringList& nonDeclares()
{
    static QStringList liste;
    return liste;
}

void noteNonDeclare(const QWidget* controle, const QString& detail = {})
{
    const QWidget* fenetre = controle->window();
    const QString nom = QString::fromLatin1(fenetre ? fenetre->metaObject()->className() : "?") +
                        QStringLiteral(" / ") + controle->objectName() + detail;
    if (!nonDeclares().contains(nom))
        nonDeclares() << nom;
}

QString nomDeclare(const QLineEdit* Boite);
FormeSaisie formeDeclaree(const QLineEdit* Boite);

// Stands between the clerk's keys and a number box's mask or validator: a character they
// refuse (a decimal or thousands mark in a box of digits, a letter, a digit beyond its
// places) is told once, naming the box, and the box takes back what it held when the clerk
// began typing; the rest of that typing is ignored until a key that is no character (Enter,
// Backspace, Delete, Esc, a move) or the box is entered again. Without it the mask dropped
// the character and "12,50" became 1250.
class GardeSaisie : public QObject {
public:
    explicit GardeSaisie(QLineEdit* boite) : QObject(boite), m_boite(boite)
    {
        setObjectName(kNom);
        boite->installEventFilter(this);
        connect(boite, &QLineEdit::inputRejected, this, [this] { refuse(); });
        // A text the clerk changes is a new one: its refusal is told anew.
        connect(boite, &QLineEdit::textEdited, this, [this] { m_boite->setProperty(kRefuse, QVariant()); });
    }
    static constexpr const char* kNom = "gardeSaisie";

    // What the box held before the clerk's typing, as its text.
    QString avant() const { return m_avant; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_boite)
            return false;
        if (event->type() == QEvent::FocusIn) {
            m_refusee = false;
            // What the box holds as the clerk enters it is what an emptied box held.
            if (!m_boite->isModified())
                m_avant = brut();
        } else if (event->type() == QEvent::KeyPress) {
            const auto* touche = static_cast<QKeyEvent*>(event);
            const QString texte = touche->text();
            const bool caractere = !texte.isEmpty() && texte.at(0).isPrint();
            if (!m_boite->isModified())
                m_avant = brut();
            if (!caractere) {
                m_refusee = false;
                return false;
            }
            if (m_refusee)
                return true;
            // What the clerk would have typed, should the mask refuse this character.
            const QString vu = m_boite->displayText();
            const int debut = m_boite->hasSelectedText() ? m_boite->selectionStart() : m_boite->cursorPosition();
            const qsizetype longueur = m_boite->hasSelectedText() ? m_boite->selectedText().size() : 0;
            m_tape = vu.left(debut) + texte + vu.mid(debut + longueur);
        }
        return false;
    }

private:
    QString brut() const
    {
        if (const auto* m = qobject_cast<const MaskedEdit*>(m_boite))
            return m->Text();
        return m_boite->text();
    }

    void refuse()
    {
        if (m_refusee)
            return;
        m_refusee = true;
        QString tape = texteDeMasque(m_boite, m_tape);
        tape.remove(QLatin1Char(' '));
        // Told once the box has ended with the key: the mask is still at work on it now.
        QTimer::singleShot(0, m_boite, [this, tape] {
            ecritBoite(m_boite, m_avant);
            m_boite->selectAll();
            const QPointer<QLineEdit> boite(m_boite);
            ditRefus(m_boite, tape,
                     MessageRefusMasque(tape, nomDeclare(m_boite), formeDeclaree(m_boite), m_boite->maxLength()),
                     Voie::Demande);
            if (boite)
                boite->setFocus();
        });
    }

    QLineEdit* m_boite;
    QString m_avant;
    QString m_tape;
    bool m_refusee = false;
};

const GardeSaisie* gardeDe(const QLineEdit* Boite)
{
    return Boite->findChild<GardeSaisie*>(QLatin1String(GardeSaisie::kNom), Qt::FindDirectChildrenOnly);
}

const DeclarationBoite* declarationDe(const QLineEdit* Boite)
{
    return Boite->findChild<DeclarationBoite*>(QLatin1String(DeclarationBoite::kNom), Qt::FindDirectChildrenOnly);
}

QString nomDeclare(const QLineEdit* Boite)
{
    const DeclarationBoite* d = declarationDe(Boite);
    return d ? d->declaration.nom() : Boite->objectName();
}

FormeSaisie formeDeclaree(const QLineEdit* Boite)
{
    const DeclarationBoite* d = declarationDe(Boite);
    return d ? d->declaration.forme : FormeSaisie{};
}

const DeclarationColonnes* colonnesDe(const FlexGrid* Grille)
{
    return Grille->findChild<DeclarationColonnes*>(QLatin1String(DeclarationColonnes::kNom),
                                                   Qt::FindDirectChildrenOnly);
}
}  // namespace

namespace {
// A caption as a message names it: without its access key and its closing ":" or "?".
QString nomDit(const QString& NomBoite)
{
    QString nom = NomBoite.trimmed();
    nom.remove(QLatin1Char('&'));
    while (nom.endsWith(QLatin1Char(':')) || nom.endsWith(QLatin1Char('?')))
        nom = nom.chopped(1).trimmed();
    return nom;
}
}  // namespace

QString MessageRefusMasque(const QString& Tape, const QString& NomBoite, const FormeSaisie& forme, int Places)
{
    if (!LitNombreSaisi(Tape, forme))
        return MessageNombre(Tape, NomBoite, forme);
    return TexteNumero(3210).arg(Tape.trimmed(), nomDit(NomBoite)).arg(Places);
}

QString MessageNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme)
{
    const QString nom = nomDit(NomBoite);
    switch (LitNombreSaisiDetail(Texte, forme).refus) {
    case RefusNombre::TropDeChiffres:
        return TexteNumero(3600).arg(Texte.trimmed(), nom).arg(kChiffresSignificatifsMax);
    case RefusNombre::HorsLimites:
        return TexteNumero(3601).arg(Texte.trimmed(), nom,
                                     TexteNombre(forme.signe ? forme.minimum : std::max(forme.minimum, 0.0)),
                                     TexteNombre(forme.maximum));
    default:
        return TexteNumero(39).arg(Texte.trimmed(), nom, TexteNumero(texteForme(forme)));
    }
}

std::optional<double> ControleTexteNombre(const QString& Texte, const QString& NomBoite, const FormeSaisie& forme,
                                          std::optional<double> SiVide)
{
    if (Texte.trimmed().isEmpty() && SiVide)
        return SiVide;
    const std::optional<double> v = LitNombreSaisi(Texte, forme);
    if (!v)
        dialogs().MsgBox(MessageNombre(Texte, NomBoite, forme), vbExclamation);
    return v;
}

std::optional<double> DemandeNombre(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const FormeSaisie& forme)
{
    for (QString proposee = Proposee;;) {
        const QString reponse = dialogs().InputBox(Invite, Titre, proposee);
        if (reponse.trimmed().isEmpty())
            return std::nullopt;
        if (const std::optional<double> v = ControleTexteNombre(reponse, NomBoite, forme, std::nullopt))
            return v;
        proposee = reponse;
    }
}

std::optional<QString> DemandeChoix(const QString& Invite, const QString& Titre, const QString& Proposee,
                                    const QString& NomBoite, const QStringList& Reponses)
{
    for (QString proposee = Proposee;;) {
        const QString reponse = dialogs().InputBox(Invite, Titre, proposee).trimmed();
        if (reponse.isEmpty())
            return std::nullopt;
        for (const QString& r : Reponses)
            if (r.compare(reponse, Qt::CaseInsensitive) == 0)
                return r;
        dialogs().MsgBox(TexteNumero(3257).arg(reponse, NomBoite, Reponses.join(QStringLiteral(", "))), vbExclamation);
        proposee = reponse;
    }
}

namespace {
// The box's number, or nothing after its refusal was told (ditRefus), by the road `voie`.
std::optional<double> controleBoite(QLineEdit* Boite, const QString& NomBoite, const FormeSaisie& forme,
                                    std::optional<double> SiVide, Voie voie)
{
    if (!declarationDe(Boite))
        noteNonDeclare(Boite);
    const QString texte = texteBoite(Boite);
    std::optional<double> v;
    QString message;
    const GardeSaisie* garde = gardeDe(Boite);
    if (texte.trimmed().isEmpty() && SiVide && !forme.videVautZero && Boite->isModified() && garde &&
        LitNombreSaisi(texteDeMasque(Boite, garde->avant()), forme)) {
        // A box the clerk emptied held a number: it is never taken as 0 without a word,
        // whatever its mask or format, but where its window's rules say so.
        message = TexteNumero(3211).arg(nomDit(NomBoite));
    } else if (texte.trimmed().isEmpty() && SiVide) {
        v = SiVide;
    } else if (!(v = LitNombreSaisi(texte, forme))) {
        message = MessageNombre(texte, NomBoite, forme);
    }
    if (!v) {
        const QPointer<QLineEdit> boite(Boite);
        if (ditRefus(Boite, texte, message, voie) || voie == Voie::Demande) {
            if (boite && !boite->property(kRefusEnCours).toBool()) {
                boite->setFocus();
                boite->selectAll();
            }
        }
        return std::nullopt;
    }
    Boite->setProperty(kRefuse, QVariant());
    const std::optional<QString> ecrit = TexteNombreSaisi(texte, forme);
    if (ecrit && *ecrit != texte)
        ecritBoite(Boite, *ecrit);
    // What the box holds now is what its next typing starts from.
    Boite->setModified(false);
    return v;
}
}  // namespace

std::optional<double> ControleNombre(QLineEdit* Boite, const QString& NomBoite, const FormeSaisie& forme,
                                     std::optional<double> SiVide)
{
    return controleBoite(Boite, NomBoite, forme, SiVide, Voie::Demande);
}

bool ControleNombres(std::initializer_list<BoiteNombre> Boites)
{
    for (const BoiteNombre& b : Boites)
        if (!ControleNombre(b.boite, b.nom, b.forme))
            return false;
    return true;
}

double NombreCourant(QLineEdit* Boite, const FormeSaisie& forme)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d)
        noteNonDeclare(Boite);
    const QString texte = texteBoite(Boite);
    if (!NombreChange(Boite))
        return *NombreMontre(Boite);
    const FormeSaisie& lue = d ? d->declaration.forme : forme;
    const std::optional<double> v = texte.trimmed().isEmpty() ? 0.0 : LitNombreSaisi(texte, lue);
    if (v) {
        Boite->setProperty(kDernierNombre, *v);
        return *v;
    }
    return Boite->property(kDernierNombre).toDouble();
}

void MontreNombre(QLineEdit* Boite, double Valeur, const QString& Texte)
{
    ecritBoite(Boite, Texte);
    Boite->setProperty(kNombreMontre, Valeur);
    Boite->setProperty(kTexteMontre, texteBoite(Boite));
}

std::optional<double> NombreMontre(const QLineEdit* Boite)
{
    const QVariant v = Boite->property(kNombreMontre);
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

bool NombreChange(const QLineEdit* Boite)
{
    const QVariant texte = Boite->property(kTexteMontre);
    return !texte.isValid() || texteBoite(Boite) != texte.toString();
}

void NombreEnregistre(QLineEdit* Boite)
{
    Boite->setProperty(kNombreMontre, NombreCourant(Boite));
    Boite->setProperty(kTexteMontre, texteBoite(Boite));
}

void DeclareNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme)
{
    // A number box cuts nothing the clerk types: its bounds and its digits say, with a message,
    // what is too long.
    if (!qobject_cast<MaskedEdit*>(Boite))
        TextBox::setMaxLength(Boite, 0);
    delete declarationDe(Boite);
    new DeclarationBoite(Boite, DeclarationNombre{std::move(NomBoite), forme});
    // What its mask or validator refuses, typed or set, is told and takes nothing.
    if (!gardeDe(Boite))
        new GardeSaisie(Boite);
    if (auto* masque = qobject_cast<MaskedEdit*>(Boite))
        masque->setRefusTexte([Boite](const QString& Texte) {
            QString vu = Texte;
            vu.remove(QLatin1Char(' '));
            ditRefus(Boite, vu, MessageRefusMasque(vu, nomDeclare(Boite), formeDeclaree(Boite), Boite->maxLength()),
                     Voie::Demande);
        });
}

std::optional<DeclarationNombre> NombreDeclare(const QLineEdit* Boite)
{
    if (const DeclarationBoite* d = declarationDe(Boite))
        return d->declaration;
    return std::nullopt;
}

void SurveilleNombre(QLineEdit* Boite, std::function<QString()> NomBoite, const FormeSaisie& forme)
{
    DeclareNombre(Boite, std::move(NomBoite), forme);
    if (NombreSurveille(Boite))
        return;
    Boite->setProperty(kSurveille, true);
    QObject::connect(Boite, &QLineEdit::editingFinished, Boite, [Boite] {
        // Checked once the focus has moved: a box left because its window closes is then
        // hidden, and not checked, the clerk left it. A text already told (Enter checked
        // it, and its message took the focus from the box) is not told twice (ditRefus).
        QTimer::singleShot(0, Boite, [Boite] {
            const DeclarationBoite* d = declarationDe(Boite);
            if (d && Boite->isVisible() && Boite->isEnabled() && !Boite->isReadOnly())
                controleBoite(Boite, d->declaration.nom(), d->declaration.forme, 0.0, Voie::Sortie);
        });
    });
}

bool NombreSurveille(const QLineEdit* Boite) { return Boite->property(kSurveille).toBool(); }

std::optional<double> ControleNombre(QLineEdit* Boite, std::optional<double> SiVide)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d) {
        noteNonDeclare(Boite);
        return ControleNombre(Boite, Boite->objectName(), FormeSaisie{}, SiVide);
    }
    return ControleNombre(Boite, d->declaration.nom(), d->declaration.forme, SiVide);
}

std::optional<double> NombreSaisi(QLineEdit* Boite)
{
    const DeclarationBoite* d = declarationDe(Boite);
    if (!d)
        noteNonDeclare(Boite);
    return LitNombreSaisi(texteBoite(Boite), d ? d->declaration.forme : FormeSaisie{});
}

bool EcritNombreDeclare(QLineEdit* Boite, const QString& Texte, const QString& SiRefuse)
{
    if (!declarationDe(Boite))
        noteNonDeclare(Boite);
    const FormeSaisie forme = formeDeclaree(Boite);
    if (LitNombreSaisi(Texte, forme)) {
        ecritBoite(Boite, Texte);
        return true;
    }
    ecritBoite(Boite, SiRefuse);
    ditRefus(Boite, Texte, MessageNombre(Texte, nomDeclare(Boite), forme), Voie::Demande);
    return false;
}

bool ControleNombres(std::initializer_list<QLineEdit*> Boites)
{
    for (QLineEdit* b : Boites)
        if (!ControleNombre(b))
            return false;
    return true;
}

void DeclareColonneNombre(FlexGrid* Grille, int Colonne, std::function<QString()> NomColonne, const FormeSaisie& forme)
{
    auto* d = const_cast<DeclarationColonnes*>(colonnesDe(Grille));
    if (!d)
        d = new DeclarationColonnes(Grille);
    d->colonnes.insert(Colonne, DeclarationNombre{std::move(NomColonne), forme});
}

std::optional<DeclarationNombre> ColonneNombre(const FlexGrid* Grille, int Colonne)
{
    if (const DeclarationColonnes* d = colonnesDe(Grille); d && d->colonnes.contains(Colonne))
        return d->colonnes.value(Colonne);
    return std::nullopt;
}

QList<int> ColonnesNombre(const FlexGrid* Grille)
{
    const DeclarationColonnes* d = colonnesDe(Grille);
    return d ? d->colonnes.keys() : QList<int>{};
}

std::optional<double> ControleCellule(const FlexGrid* Grille, int Colonne, const QString& Texte,
                                      std::optional<double> SiVide)
{
    const std::optional<DeclarationNombre> d = ColonneNombre(Grille, Colonne);
    if (!d) {
        noteNonDeclare(Grille, QStringLiteral(" colonne %1").arg(Colonne));
        return ControleTexteNombre(Texte, Grille->objectName(), FormeSaisie{}, SiVide);
    }
    return ControleTexteNombre(Texte, d->nom(), d->forme, SiVide);
}

QStringList NombresNonDeclares()
{
    QStringList liste;
    liste.swap(nonDeclares());
    return liste;
}
