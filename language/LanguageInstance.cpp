#include "LanguageInstance.h"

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
    // The window may have taken its child control with it already.
    delete m_control.data();
    delete this;
}

verbaris::HRESULT LanguageInstance::Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                                           verbaris::ErrorInfo* error)
{
    switch (memberId) {
    case verbaris::DispIdLoad:
        return iLanguage::Load(Frm, PtLv, error) ? verbaris::S_OK : verbaris::DISP_E_EXCEPTION;
    case verbaris::DispIdSave:
        iLanguage::Save(Frm, PtLv);
        return verbaris::S_OK;
    default:
        return verbaris::DISP_E_MEMBERNOTFOUND;
    }
}
