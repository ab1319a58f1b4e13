#pragma once

// Verbaris: a control that re-texts any Qt window from a language file, and writes such a file
// from a live window. A host creates an instance on its window through the class factory and
// calls the instance's two methods, Load and Save, by member id; registering the class first
// is for hosts that look classes up by name. The host-model guide describes everything below at
// length, with programs to copy: it is installed as share/doc/verbaris/verbaris-host-model.md
// under the prefix this header is installed in. The file format, with what Load skips and
// reports, is verbaris-file(5) (share/man/man5/verbaris-file.5.gz); verbaris-check(1)
// (bin/verbaris-check, share/man/man1/verbaris-check.1.gz) checks a file without any window.
//
// Build with find_package(Verbaris) (target Verbaris::Verbaris) or `pkg-config verbaris`; the
// header needs QtCore only. Creating an instance needs a QApplication (its control is a
// widget): without one, CreateInstance gives CO_E_NOTINITIALIZED.
//
// Threads: CreateInstance, Load and Save belong on the thread of the QApplication; from any
// other they give RPC_E_WRONG_THREAD at once, reading, writing and showing nothing. Release may
// come from any thread. DllGetClassObject, DllCanUnloadNow and the registration functions may
// be called from any thread.
//
// The host window model. Load and Save reach the window Frm and its controls by member name
// through Qt's meta-object system (Q_PROPERTY and Q_INVOKABLE), so the window and each control
// are QObjects offering these members:
//
//   Frm.Controls        QObject*  the ordered collection of every control, menu items included
//   collection.Count    int       the number of items
//   collection.Item(i)  QObject*  Q_INVOKABLE; i from 0 to Count - 1 for Controls, and from 1
//                                 to Count for a toolbar's Buttons and a tab strip's Tabs
//   control.TypeName    QString   the type, such as "Label" (else its class name is used); the
//                                 file carries it in upper case, and only "Frame", "Label",
//                                 "CommandButton", "Menu", "TextBox", "OptionButton", "CheckBox",
//                                 "Data", "TabStrip", "SSTab" and "Toolbar" are written
//   control.Name        QString   shared by all members of a control array
//   control.Index       int       the place in a control array, 0 to 32767: an int, or any
//                                 type a QVariant turns into one (another integer type, or a
//                                 QVariant that may be empty). A control outside any array has
//                                 no Index, an empty one, or a negative one (-1)
//   control.Caption     QString   read and written: frames, labels, buttons, menu items,
//                                 option buttons, check boxes, data controls, toolbar buttons,
//                                 tabs of a tab strip. Only a property with a WRITE function
//                                 changes what is shown
//   control.Text        QString   read and written: text boxes
//   toolbar.Buttons     QObject*  a collection of buttons, each with a Caption
//   tabstrip.Tabs       QObject*  a collection of tabs, each with a Caption
//   sstab.Tabs          int       the number of tabs of a tabbed dialog
//   sstab.TabCaption(K) QString   Q_INVOKABLE, K from 0 to Tabs - 1; written through the
//                                 Q_INVOKABLE setTabCaption(int K, const QString& caption)
//
// Saving: the file is replaced whole, atomically and durably (a new file beside it, synced,
// renamed over it, the folder synced), carrying over its owner, group, mode, ACLs and extended
// attributes; where that cannot be (other hard links, an owner or attribute the writer cannot
// give) it is written in place, its old text first kept in a journal beside it
// (".<name>.verbaris-journal") that the next Save or Load of the path puts back should the
// write be cut short. A Save locks the file before it looks at it, so two Saves of one file, in
// one program or two, leave one whole version; a Load waits for a Save writing in place. A
// symbolic link is followed, a dangling one to the file it names, which Save creates. A Save
// removes what earlier killed Saves left beside the file (".<name>.verbaris-tmp-*").
//
// Files: Save writes Windows-1252, one byte per character, when every text fits it (and the
// bytes would not read as UTF-8); otherwise UTF-8 after a byte-order mark, with CR LF after
// every record. Load reads a file as its byte-order mark says (UTF-8, UTF-16LE, UTF-16BE),
// one without a mark as UTF-8 when it is valid UTF-8 holding a byte above 127, else as
// Windows-1252; records may end with CR LF, LF or CR, the last also with the end of the file.
// Whatever Save writes, Load reads back to the same texts: Save fails instead
// (error 380) for a text or name holding DLE (character 16) or half of a surrogate pair, and
// for controls that would take each other's records (two of one type and name that are not
// members of one array with indexes of their own).
//
// Ownership: the host owns the window and its controls; the component keeps no reference to
// them after a call. The control an instance creates is a child widget of the parent given to
// CreateInstance and belongs to it; the instance's interface belongs to the host until Release,
// which may come before or after the window (and with it the control) is destroyed.
//
// Load always tells what it did in the ErrorInfo it is given: number 0 and "23 of 23 records
// applied", or the number of the first record it skipped and "22 of 23 records applied; line 5
// skipped: no control LABEL lblTitel on the window". The numbers of a skipped record:
//   13 Type mismatch                  a type neither the window's controls nor the table have
//  321 Invalid file format            a record that does not follow the format; or text and
//                                     no record in the file
//  340 Control array element doesn't exist
//                                     an index, tab or button the control does not have
//  380 Invalid property value         text that is not valid in the file's encoding
//  438 Object doesn't support this property or method
//                                     a member the control lacks, which the record sets
//  457 This key is already associated with an element of this collection
//                                     another plain record gives the control its text
//  730 Control not found              no control of the record's type and name
//
// Error numbers, in ErrorInfo from Load and Save and in Save's message ("<text> - <number>");
// Save's failures on the file end with ": <path>":
//    7 Out of memory                  Load or Save could not allocate; nothing was changed
//    6 Overflow                       an Index above 32767 (Save)
//    9 Subscript out of range         Item(i) gave no item (Save; Load when walking Controls)
//   53 File not found                 Load: no file at the path
//   57 Device I/O error               the disk failed to read or write
//   61 Disk full                      Save: no room for the new file (the old one is kept whole)
//   70 Permission denied              the file or its folder may not be read or written, or a
//                                     file that must be written in place sits in a folder
//                                     where no journal can be made
//   51 Internal error                 something unforeseen failed inside the component
//   75 Path/File access error         the path is no regular file (a folder, device, FIFO or
//                                     socket, which are left untouched), Load's file is larger
//                                     than 128 MiB, or reading or writing failed
//   75 Read-only file system          Save: the file or its folder is on a read-only mount
//   76 Path not found                 Save: the folder does not exist
//  380 Invalid property value         Save: a text the file cannot give back; the description
//                                     names the control and why
//  438 Object doesn't support this property or method
//                                     the window or a control lacks a member that it needs

#include <cstdint>

#include <QString>

#include "Verbaris/verbaris_export.h"

class QObject;
class QWidget;

namespace verbaris {

// The class the library registers, and the interfaces its factory hands out.
inline constexpr char ClassName[] = "Vocabra.iLanguage";
inline constexpr char ClassId[] = "{6b1f3c52-8e0d-4c1a-9a53-2f4f6c0e7d91}";
inline constexpr char IID_IClassFactory[] = "IClassFactory";
inline constexpr char IID_iLanguage[] = "_iLanguage";
// The first name of IID_iLanguage; its "__" is reserved to the implementation in C++.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreserved-identifier"
#endif
[[deprecated("use verbaris::IID_iLanguage")]] inline constexpr const auto& IID__iLanguage =
    IID_iLanguage;
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

// Member ids in _iLanguage.
constexpr int32_t DispIdLoad = 0x60030002;
constexpr int32_t DispIdSave = 0x60030003;

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_INVALIDARG = int32_t(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = int32_t(0x8007000E);
constexpr HRESULT E_NOINTERFACE = int32_t(0x80004002);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = int32_t(0x80020003);
constexpr HRESULT DISP_E_EXCEPTION = int32_t(0x80020009);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = int32_t(0x80040111);
// No QApplication: no control can be made.
constexpr HRESULT CO_E_NOTINITIALIZED = int32_t(0x800401F0);
// Called from a thread other than the QApplication's.
constexpr HRESULT RPC_E_WRONG_THREAD = int32_t(0x8001010E);

// Why a call failed: a run-time error number and its description (see the table above).
struct ErrorInfo
{
    int32_t number = 0;
    QString description;
};

// The automation interface of the control: Load(Frm, PtLv) and Save(Frm, PtLv).
class _iLanguage
{
public:
    // DispIdLoad: applies the language file at PtLv to the window Frm. Records that match no
    // control, or set a member the control lacks, are skipped, and error (when not null) tells
    // how many records were applied and which was skipped first (see above). DISP_E_EXCEPTION
    // when the file cannot be read, Frm offers no Controls, or the file holds text and nothing
    // of it applies; S_OK otherwise.
    // DispIdSave: writes the texts of Frm to PtLv, replacing the file whole. On a failure the
    // file keeps its old content; with error (not null) the call fills it and returns
    // DISP_E_EXCEPTION, showing nothing; without, the failure goes to the failure reporter, or
    // else to the user in a message box, and the call still returns S_OK.
    // Nothing is thrown out of either, out of memory included (error 7).
    // Either gives RPC_E_WRONG_THREAD, touching nothing, from a thread other than the
    // QApplication's (and error is left as it was). Any other member id gives
    // DISP_E_MEMBERNOTFOUND.
    virtual HRESULT Invoke(int32_t memberId, QObject* Frm, const QString& PtLv,
                           ErrorInfo* error) = 0;
    // The control as it sits on the host window: a hidden 16 x 16 widget. Null once the window
    // has destroyed it.
    virtual QWidget* Control() = 0;
    // Ends the instance, and its control if that is still there. Safe after the window is gone;
    // the pointer is invalid afterwards. From another thread than the QApplication's, both end
    // when that thread next runs its event loop.
    virtual void Release() = 0;

protected:
    ~_iLanguage() = default;
};

class IClassFactory
{
public:
    // A new instance whose control is a child of parent (which may be null), through the
    // interface iid (IID_iLanguage). The host releases it with Release(). CO_E_NOTINITIALIZED
    // without a QApplication, RPC_E_WRONG_THREAD off its thread, E_OUTOFMEMORY.
    virtual HRESULT CreateInstance(QWidget* parent, const char* iid, void** object) = 0;

protected:
    ~IClassFactory() = default;
};

// What the host's component layer offers a library registering its classes. Registration is
// for hosts that create classes by name; DllGetClassObject(ClassId, ...) works without it.
struct Registrar
{
    void* context;
    HRESULT (*RegisterClass)(void* context, const char* className, const char* classId);
    HRESULT (*UnregisterClass)(void* context, const char* className, const char* classId);
};

} // namespace verbaris

extern "C" {
// Tells the registrar the class name "Vocabra.iLanguage" and its class id.
VERBARIS_EXPORT verbaris::HRESULT DllRegisterServer(const verbaris::Registrar* registrar);
VERBARIS_EXPORT verbaris::HRESULT DllUnregisterServer(const verbaris::Registrar* registrar);
// The class factory (owned by the library, never released) for ClassId and IID_IClassFactory.
VERBARIS_EXPORT verbaris::HRESULT DllGetClassObject(const char* classId, const char* iid,
                                                    void** object);
// S_OK when no instance is left unreleased, else S_FALSE.
VERBARIS_EXPORT verbaris::HRESULT DllCanUnloadNow();
// Where the failures of a Save given no ErrorInfo go instead of a message box, for hosts
// without a user (tests, batch tools): reporter(context, failure), on the thread that called
// Save. Null restores the message box. Process-wide: the last one set wins.
VERBARIS_EXPORT void VerbarisSetFailureReporterWithContext(
    void (*reporter)(void* context, const verbaris::ErrorInfo& failure), void* context);
// The same with the message as one string ("<text> - <number>"), no context.
[[deprecated(
    "use VerbarisSetFailureReporterWithContext, or give Save an ErrorInfo")]] VERBARIS_EXPORT void
VerbarisSetFailureReporter(void (*reporter)(const QString& message));
}
