/*
 * Answers MSAA's questions about one object of a window. Role, name, state and default action come
 * from the derived class's virtual methods, while most other questions go through Delegate to the
 * system's standard proxy. Answer hands the object out, and Disconnect makes both kinds of
 * question fail from then on. The object counts its references, starting with one for its creator,
 * and deletes itself when the last is released, so it must be made with new.
 */
#include "AccessibleObject.h"

#include "SystemLibrary.h"

namespace quorvane {
namespace {

// oleacc and oleaut32 are mapped only once a screen reader asks, not at every start.
template <class Function>
Function* Oleacc(const char* name) {
    return SystemLibrary::Find<Function>(L"oleacc.dll", name);
}

// The caller of the interface owns the string and frees it. Empty text, or a missing oleaut32,
// gives null, which get_accName and get_accDefaultAction report as S_FALSE.
BSTR Text(const std::wstring& text) {
    static auto* const allocate =
        SystemLibrary::Find<decltype(SysAllocString)>(L"oleaut32.dll", "SysAllocString");
    return allocate && !text.empty() ? allocate(text.c_str()) : nullptr;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

void SetLong(VARIANT* out, long value) {
    out->vt = VT_I4;
    out->lVal = value;
}

}  // namespace

AccessibleObject::AccessibleObject(HWND window, LONG objectId)
    : window_(window), objectId_(objectId) {}

AccessibleObject::~AccessibleObject() {
    // A proxy is still held here if the last reference went without a Disconnect.
    if (proxy_) proxy_->Release();
}

LRESULT AccessibleObject::Answer(WPARAM wParam) {
    static auto* const answer = Oleacc<decltype(LresultFromObject)>("LresultFromObject");
    if (!answer || !connected_) return 0;
    // On success the result carries a reference of its own for the caller, so the creator's stays
    // the creator's to release. A failure is negative and becomes 0, which a window returns when
    // it has no object to give.
    const LRESULT result = answer(__uuidof(IAccessible), wParam, this);
    return result > 0 ? result : 0;
}

void AccessibleObject::Disconnect() {
    // Never set back to true, so Proxy cannot make a new proxy for a window that is gone. Clearing
    // proxy_ below keeps the destructor from releasing it twice.
    connected_ = false;
    if (proxy_) proxy_->Release();
    proxy_ = nullptr;
}

// The pointer is lent: no reference is added, so callers must neither release nor keep it. When
// creation fails proxy_ stays null, and the next question tries again.
IAccessible* AccessibleObject::Proxy() {
    if (!connected_) return nullptr;
    if (!proxy_) {
        static auto* const create =
            Oleacc<decltype(CreateStdAccessibleObject)>("CreateStdAccessibleObject");
        if (create)
            create(window_, objectId_, __uuidof(IAccessible), reinterpret_cast<void**>(&proxy_));
    }
    return proxy_;
}

// The object has no children, so CHILDID_SELF is the one child id it accepts. The connection is
// checked first: once the window is gone, even a wrong id gets RPC_E_DISCONNECTED.
HRESULT AccessibleObject::Own(const VARIANT& child) const {
    if (!connected_) return RPC_E_DISCONNECTED;
    return IsSelf(child) ? S_OK : E_INVALIDARG;
}

HRESULT AccessibleObject::QueryInterface(REFIID iid, void** object) {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG AccessibleObject::AddRef() { return ++references_; }

ULONG AccessibleObject::Release() {
    // The count is kept in a local because no member may be touched after the delete.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    return Delegate([&](IAccessible* proxy) { return proxy->get_accParent(parent); });
}

// Answered here and not by the proxy, which may count child windows. It has to agree with
// get_accChild, which has none to give, and with Own, which refuses their ids.
HRESULT AccessibleObject::get_accChildCount(long* count) {
    if (!count) return E_POINTER;
    if (!connected_) return RPC_E_DISCONNECTED;
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT, IDispatch** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return connected_ ? E_INVALIDARG : RPC_E_DISCONNECTED;
}

HRESULT AccessibleObject::get_accName(VARIANT child, BSTR* name) {
    if (!name) return E_POINTER;
    *name = nullptr;
    if (HRESULT own = Own(child); own != S_OK) return own;
    *name = Text(Name());
    return *name ? S_OK : S_FALSE;
}

// In the delegated questions the child id goes on unchecked, and the proxy judges it.
HRESULT AccessibleObject::get_accValue(VARIANT child, BSTR* value) {
    return Delegate([&](IAccessible* proxy) { return proxy->get_accValue(child, value); });
}

HRESULT AccessibleObject::get_accDescription(VARIANT child, BSTR* description) {
    return Delegate(
        [&](IAccessible* proxy) { return proxy->get_accDescription(child, description); });
}

HRESULT AccessibleObject::get_accRole(VARIANT child, VARIANT* role) {
    if (!role) return E_POINTER;
    // Emptied before the checks, so that a failed question leaves the caller a VARIANT that can be
    // read and cleared.
    role->vt = VT_EMPTY;
    if (HRESULT own = Own(child); own != S_OK) return own;
    SetLong(role, Role());
    return S_OK;
}

HRESULT AccessibleObject::get_accState(VARIANT child, VARIANT* state) {
    if (!state) return E_POINTER;
    state->vt = VT_EMPTY;
    if (HRESULT own = Own(child); own != S_OK) return own;
    // Without a proxy, or when its answer is not a VT_I4, State starts from 0 and the question
    // still succeeds.
    long proxyState = 0;
    VARIANT fromProxy{};
    if (IAccessible* proxy = Proxy();
        proxy && SUCCEEDED(proxy->get_accState(child, &fromProxy)) && fromProxy.vt == VT_I4)
        proxyState = fromProxy.lVal;
    SetLong(state, State(proxyState));
    return S_OK;
}

HRESULT AccessibleObject::get_accHelp(VARIANT child, BSTR* help) {
    return Delegate([&](IAccessible* proxy) { return proxy->get_accHelp(child, help); });
}

HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT child, long* topic) {
    return Delegate(
        [&](IAccessible* proxy) { return proxy->get_accHelpTopic(file, child, topic); });
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
    return Delegate(
        [&](IAccessible* proxy) { return proxy->get_accKeyboardShortcut(child, shortcut); });
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focus) {
    return Delegate([&](IAccessible* proxy) { return proxy->get_accFocus(focus); });
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selection) {
    return Delegate([&](IAccessible* proxy) { return proxy->get_accSelection(selection); });
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action) {
    if (!action) return E_POINTER;
    *action = nullptr;
    if (HRESULT own = Own(child); own != S_OK) return own;
    *action = Text(DefaultAction());
    return *action ? S_OK : S_FALSE;
}

HRESULT AccessibleObject::accSelect(long flags, VARIANT child) {
    return Delegate([&](IAccessible* proxy) { return proxy->accSelect(flags, child); });
}

HRESULT AccessibleObject::accLocation(long* left, long* top, long* width, long* height,
                                      VARIANT child) {
    return Delegate(
        [&](IAccessible* proxy) { return proxy->accLocation(left, top, width, height, child); });
}

HRESULT AccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end) {
    return Delegate([&](IAccessible* proxy) { return proxy->accNavigate(direction, start, end); });
}

HRESULT AccessibleObject::accHitTest(long left, long top, VARIANT* child) {
    return Delegate([&](IAccessible* proxy) { return proxy->accHitTest(left, top, child); });
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT child) {
    if (HRESULT own = Own(child); own != S_OK) return own;
    // The same empty text makes get_accDefaultAction answer S_FALSE, so the two agree that there
    // is no action. E_FAIL below means that there is one, but it could not be done.
    if (DefaultAction().empty()) return DISP_E_MEMBERNOTFOUND;
    return DoDefaultAction() ? S_OK : E_FAIL;
}

// Name and value cannot be set from outside; the name comes from Name() at each question.
HRESULT AccessibleObject::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

}  // namespace quorvane
