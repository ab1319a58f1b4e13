#pragma once

#include <QPointer>

#include "Verbaris/Verbaris.h"
#include "iLanguage.h"

// What a host holds of one control: the interface, alive until Release. The control belongs to
// the window it sits on and may be destroyed with it first; the interface then still works.
class LanguageInstance final : public verbaris::_iLanguage
{
public:
    explicit LanguageInstance(QWidget* parent);

    verbaris::HRESULT Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                             verbaris::ErrorInfo* error) override;
    QWidget* Control() override;
    void Release() override;

    // Instances not yet released: the library may be unloaded only at none.
    static int liveInstances();

private:
    ~LanguageInstance();
    void end();

    QPointer<iLanguage> m_control;
};
