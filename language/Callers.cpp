/*
 * Checks the application and calling thread; the widget check runs the thread check first and
 * passes its failure code on unchanged.
 */
#include "Callers.h"

#include <QApplication>
#include <QThread>

namespace verbaris {

HRESULT OnApplicationThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // Must precede the comparison, which reads the thread from app.
    if (!app)
        return CO_E_NOTINITIALIZED;
    return QThread::currentThread() == app->thread() ? S_OK : RPC_E_WRONG_THREAD;
}

HRESULT WidgetsCanBeMade()
{
    if (const HRESULT hr = OnApplicationThread(); hr != S_OK)
        return hr;
    return qobject_cast<const QApplication*>(QCoreApplication::instance()) ? S_OK
                                                                           : CO_E_NOTINITIALIZED;
}

} // namespace verbaris
