/*
 * Swallows a label's paint events while its text is empty or only whitespace.
 */
#include "BlankCaption.h"

#include <QEvent>
#include <QLabel>

namespace quindro {

namespace {

class BlankFilter : public QObject
{
public:
    // The filter is the label's child and is deleted with it, which keeps m_label valid.
    explicit BlankFilter(QLabel& label) : QObject(&label), m_label(label) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        return event->type() == QEvent::Paint && m_label.text().trimmed().isEmpty();
    }

private:
    QLabel& m_label;
};

} // namespace

void PaintNothingWhileBlank(QLabel& label)
{
    label.installEventFilter(new BlankFilter(label));
}

} // namespace quindro
