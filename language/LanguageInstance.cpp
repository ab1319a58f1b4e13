#include "LanguageInstance.h"

#include "Callers.h"

#include <QCoreApplication>

#include <atomic>

namespace {
std::atomic<int> liveCount{0};
} // namespace

LanguageInstance::LanguageInstance(QWidget* parent) : m_control(new iLanguage(parent))
{
    ++liveCount;
}

LanguageInstance::~LanguageInstance()
{
    --liveCount;
}

int LanguageInstance::liveInstances()
{
    return liveCount;
}

QWidget* LanguageInstance::Control()
{
    return m_control;
}

void LanguageInstance::Release()
{
    // A widget ends on its own thread: from any other, the control and the instance go when
    // that thread next runs its event loop.
    if (verbaris::OnApplicationThread() == verbaris::RPC_E_WRONG_THREAD) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { end(); }, Qt::QueuedConnection);
        return;
    }
    end();
}

void LanguageInstance::end()
{
    // The window may have taken its child control with it already.
    delete m_control.data();
    delete this;
}

verbaris::HRESULT LanguageInstance::Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                                           verbaris::ErrorInfo* error)
{
    if (memberId != verbaris::DispIdLoad && memberId != verbaris::DispIdSave)
        return verbaris::DISP_E_MEMBERNOTFOUND;
    // Nothing is read, written or shown for a caller on another thread.
    if (const verbaris::HRESULT hr = verbaris::OnApplicationThread(); hr != verbaris::S_OK)
        return hr;
    const bool done = memberId == verbaris::DispIdLoad ? iLanguage::Load(Frm, PtLv, error)
                                                       : iLanguage::Save(Frm, PtLv, error);
    return done ? verbaris::S_OK : verbaris::DISP_E_EXCEPTION;
}
