#include "platform/TextBox.h"

#include <QKeyEvent>

namespace {

// Swallows a typed character that would make the text longer than the limit; the program's
// own writes and the editing keys pass untouched.
class TypedLength : public QObject {
public:
    TypedLength(QLineEdit* box, int maxLength) : QObject(box), m_box(box), m_max(maxLength)
    {
        setObjectName(kName);
    }
    static constexpr const char* kName = "TypedLength";

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_box && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const QString typed = key->text();
            if (!typed.isEmpty() && typed.at(0).isPrint()) {
                const qsizetype after = m_box->text().size() - m_box->selectedText().size() + typed.size();
                if (after > m_max)
                    return true;
            }
        }
        return false;
    }

private:
    QLineEdit* m_box;
    int m_max;
};

}  // namespace

namespace TextBox {

void setMaxLength(QLineEdit* box, int maxLength)
{
    for (QObject* old : box->findChildren<QObject*>(TypedLength::kName, Qt::FindDirectChildrenOnly)) {
        box->removeEventFilter(old);
        delete old;
    }
    box->setMaxLength(32767);
    if (maxLength > 0)
        box->installEventFilter(new TypedLength(box, maxLength));
}

}  // namespace TextBox
