/*
 * Supplies the complaint form's layout and the values it sends, on top of what ForumComposer does.
 */
#include "community/MCTCPostViewController.h"

#include "common/ScreenRegistry.h"
#include "common/StringEncode.h"
#include "platform/Screen.h"
#include "platform/TextView.h"

namespace {

[[maybe_unused]] const bool registered = ScreenRegistry::add<MCTCPostViewController>("MCTCPostViewController");

} // namespace

MCTCPostViewController::MCTCPostViewController(QObject* parent)
    : ForumComposer(parent)
{
}

void MCTCPostViewController::createUI()
{
    createTextView(QRectF(0, 64, platform::Screen::main().width(), 100), QStringLiteral("我要说..."), 20);
    // 164 is the lower edge of the text view above: 64 + 100. A change to that height has to be
    // made here as well.
    createPicContainer(164, 103.70);
}

QVariantMap MCTCPostViewController::fields(const QString& images) const
{
    // The text is encoded before it is sent, while the images string goes out as it was passed in.
    return {{QStringLiteral("content"), StringEncode::encodeString(m_textview->text())},
            {QStringLiteral("images"), images}};
}
