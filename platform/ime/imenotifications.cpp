/*
 * Answers the Input Method Manager calls that a message target makes, each reading the one
 * installed InputMethod, and turns committed GBK text into WM_IME_CHAR codes. The context handle
 * carries no state: 1 means an input method is installed, 0 that none is.
 */
#include "platform/ime/imenotifications.h"

#include "platform/gbk.h"
#include "platform/ime/inputmethod.h"

#include <algorithm>
#include <cstring>

namespace platform {

QList<WPARAM> imeCharCodes(QByteArrayView gbkText)
{
    QList<WPARAM> codes;
    for (qsizetype i = 0; i < gbkText.size(); ++i) {
        const auto byte = static_cast<unsigned char>(gbkText[i]);
        // A lead byte with a following byte makes one code, lead << 8 | trail: 0x81 then 0x40
        // gives 0x8140 when 0x81 counts as a lead byte. A lead byte that ends the text has no
        // trail, so it goes out as itself.
        if (gbk::isLeadByte(byte) && i + 1 < gbkText.size()) {
            codes.append(WPARAM(byte) << 8 | static_cast<unsigned char>(gbkText[i + 1]));
            ++i;
        } else {
            codes.append(byte);
        }
    }
    return codes;
}

HIMC ImmGetContext(HWND)
{
    return ime::InputMethod::instance() ? 1 : 0;
}

bool ImmReleaseContext(HWND, HIMC context)
{
    return context != 0;
}

LONG ImmGetCompositionStringA(HIMC context, DWORD index, void* buffer, DWORD bufferSize)
{
    const ime::InputMethod* inputMethod = ime::InputMethod::instance();
    if (context == 0 || !inputMethod || index != GCS_COMPSTR)
        return 0;
    const QByteArray composition = inputMethod->composition();
    if (bufferSize == 0 || !buffer)
        return LONG(composition.size());
    // A buffer shorter than the composition gets only its first bufferSize bytes, and that copy
    // can end between a lead byte and its trail byte.
    const auto copied = std::min<qsizetype>(composition.size(), bufferSize);
    std::memcpy(buffer, composition.constData(), std::size_t(copied));
    return LONG(copied);
}

} // namespace platform
