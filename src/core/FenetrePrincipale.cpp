/*
 * Reaches the main window through an accessor that the main window installs. Until one is
 * installed, or where none ever is, principale() hands out a single quiet window: its methods do
 * nothing, its questions answer false, and its list stays empty.
 */
#include "core/FenetrePrincipale.h"

#include <QListWidget>
#include <QWidget>

namespace {

std::function<FenetrePrincipale&()>& acces()
{
    static std::function<FenetrePrincipale&()> a;
    return a;
}

// Where no main window is built in (a tool, a subsystem alone): it hears and opens nothing.
class Muette : public FenetrePrincipale {
public:
    Muette() { LstArchive = &m_liste; }
    void message(const QString&, bool) override {}
    void compte(const QString&) override {}
    void setTitre(const QString&) override {}
    void rendsTitre() override {}
    void setMousePointer(int) override {}
    const QWidget& widget() const override { return m_widget; }
    bool verrouOuvert() const override { return false; }
    void reponseMotPasse(const QString&) override {}
    bool ouvre(const QString&) override { return false; }
    bool fenetreDisponible(const QString&) const override { return false; }
    bool controleDisponible(const QString&) const override { return false; }

private:
    QWidget m_widget;
    QListWidget m_liste;
};

}  // namespace

// Each pixel counts as 15 twips, the unit the header gives for the size: an 800-pixel-wide window
// gives 12000.
int FenetrePrincipale::Width() const { return widget().width() * 15; }
int FenetrePrincipale::Height() const { return widget().height() * 15; }

void FenetrePrincipale::installe(std::function<FenetrePrincipale&()> a) { acces() = std::move(a); }

FenetrePrincipale& principale()
{
    if (acces())
        return acces()();
    // Made on the first call without an installed accessor and never deleted, so the returned
    // reference holds for the rest of the run.
    static Muette* muette = new Muette;
    return *muette;
}
