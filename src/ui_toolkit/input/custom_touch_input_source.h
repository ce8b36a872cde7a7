#pragma once

#include <QObject>

#include <set>

class QTouchEvent;
class QWindow;

namespace Crovask::UI
{
/// Lets a window feel only so many fingers at once. A finger that comes down beyond them counts for nothing until it
/// is lifted, so a touch never jumps from one finger to another.
class CustomTouchInputSource final : public QObject
{
public:
    CustomTouchInputSource(QWindow& window, std::size_t maxTouchCount);

private:
    bool eventFilter(QObject* window, QEvent* event) override;
    void Forward(QObject& window, const QTouchEvent& touch);

    std::size_t _maxTouchCount;
    std::set<int> _fingers;
    bool _forwarding = false;
};
}
