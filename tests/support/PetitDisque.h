#pragma once
// A small real file system (a tmpfs of 16 MB) for the full-disk tests: mounted when this
// process may (root), else the test is skipped with the reason. laisse(n) leaves exactly
// n KB free by a filling file.
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PetitDisque {
public:
    PetitDisque() = default;
    ~PetitDisque();
    PetitDisque(const PetitDisque&) = delete;
    PetitDisque& operator=(const PetitDisque&) = delete;

    // Mounts it; false with the reason a test gives for its skip.
    bool monte(QString* pourquoi);
    QString chemin() const { return m_point ? m_point->path() : QString(); }
    // Leaves `ko` KB free; false when the disk holds less than that.
    bool laisse(qint64 ko);
    // Frees what laisse() took.
    void libere();
    // Copies a folder tree onto the disk (the data root a fixture made).
    static bool copieArbre(const QString& de, const QString& vers);

private:
    std::unique_ptr<QTemporaryDir> m_point;
    bool m_monte = false;
};
