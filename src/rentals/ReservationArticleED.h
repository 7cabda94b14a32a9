#pragma once
// The reservation window: one article promised to someone from a first to a last day, both
// included. Opened by the reservation list with GlbModeReservation (0 edit, 1 add,
// 2 delete) and, to edit or delete, GlbCleReservation. "&Ok" saves or deletes and closes;
// the ticket prints what the window shows without saving it.
#include <QDate>
#include <QString>

#include "data/StoredState.h"
#include "platform/Modal.h"

class MaskedEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class ReservationArticleED : public Form {
    Q_OBJECT
public:
    explicit ReservationArticleED(QWidget* parent = nullptr);

    // ---- Controls
    QLabel* LabelArticle = nullptr;
    QLineEdit* TextArticle1 = nullptr;
    QLabel* Description = nullptr;        // brand, model and size of the article found
    QLabel* LabelReserve = nullptr;
    QLabel* LabelDu = nullptr;
    MaskedEdit* TextDateDu = nullptr;
    QLabel* JoursDu = nullptr;
    QLabel* LabelAu = nullptr;
    MaskedEdit* TextDateAu = nullptr;
    QLabel* JoursAu = nullptr;
    QLabel* LabelNom = nullptr;
    QLineEdit* TextNom = nullptr;
    QLabel* LabelCommentaire = nullptr;
    QPlainTextEdit* TextCommentaire = nullptr;
    QPushButton* Command1 = nullptr;      // "&Ok"
    QPushButton* Command2 = nullptr;      // "&Annuler"
    QPushButton* Command3 = nullptr;      // reservation ticket

    // ---- Events
    void Form_Load() override;
    void TextArticle1_LostFocus();
    void TextDateDu_KeyPress(int& KeyAscii);
    void TextDateAu_KeyPress(int& KeyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    // Weekday name of a date: French when GlbLangue is 1, German for every other language.
    static QString JourDate(const QDate& d);
    // Brand, model and size as the description shows them ("-" for an empty one).
    static QString DescriptionArticle(const QString& marque, const QString& modele, const QVariant& grandeur);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StoredState::Loaded m_charge;  // the reservation as loaded: its change and delete compare with it
    void construitFenetre();
    // Writes the date into the field and its weekday into the label.
    void ecritDate(MaskedEdit* champ, QLabel* jour, const QDate& d);
    // The reservation's row of the reservation database, opened to change; false after a message.
    bool ecritReservation();
};
