#pragma once
// The client mailing export: the addresses of the clients whose turnover passes a minimum
// go to adresse.txt in the program folder, tab-separated. GlbTypeLoc chooses the rows: 0
// the day contracts and -1 the season contracts of the season archive in use (one line per
// contract), 3 the till customers of the main database (one line per client, sales summed).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Modal.h"

class MaskedEdit;
class Query;

class MailingCA : public Form {
    Q_OBJECT
public:
    explicit MailingCA(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    MaskedEdit* ChiffreAffaire = nullptr;  // minimum turnover
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;            // postcode: fills the locality list only
    QComboBox* Text5 = nullptr;            // locality filter
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;           // country filter
    QLabel* Label4 = nullptr;
    QLineEdit* TextDateDe = nullptr;       // till mode: first day
    QLabel* Label5 = nullptr;
    QLineEdit* TextDateA = nullptr;        // till mode: last day
    QPushButton* Ok = nullptr;
    QPushButton* Command3d1 = nullptr;

    void Form_Load() override;
    void Text1_LostFocus();
    void OK_Click();
    void Command3D1_Click();

    // The export file, as the program names it.
    static QString CheminFichier();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LocaliteDepuisNpa(const QString& Npa);
    // Reads a date box: false (after the message and with the box selected) when it holds
    // text that is not a date; *Jour 0 for an empty box or a day number of 0 or less.
    bool litJour(QLineEdit* Boite, int Message, int* Jour);
    void exporteCaisse(double Minimum, int Debut, int Fin);
    void exporteLocations(double Minimum, int16_t TypeLoc);
    void filtres(Query& q) const;
};
