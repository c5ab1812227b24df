// Dispatch interfaces of controls: methods called by number or by name with
// variant arguments and a variant result, and events sent back to the host.
#pragma once

#include "store/prompt.h"
#include "store/variant.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class DispStatus { Ok, UnknownMember, BadParamCount, TypeMismatch };

// What a host learns from its control: the event's number and name.
class IControlEvents {
public:
    virtual ~IControlEvents() = default;
    virtual void OnControlEvent(int dispId, const std::string& name) = 0;
};

// What a control gets from the host that places it: a way to talk to the
// user, the system beep, and a pause that keeps the host's events flowing
// (the host and its controls share one thread, so a control that waits for a
// file the program holds must let the program run meanwhile).
class IControlSite {
public:
    virtual ~IControlSite() = default;
    virtual IPrompt& Prompt() = 0;
    virtual void Beep() = 0;
    virtual void Pause(int milliseconds) = 0;
};

class IDispatchControl {
public:
    virtual ~IDispatchControl() = default;
    // The number of a method; names are compared without regard to case.
    virtual std::optional<int> GetIdOfName(std::string_view name) const = 0;
    // Converts the arguments to the method's types, calls it and returns its
    // result (empty for a method without one).
    virtual DispStatus Invoke(int dispId, const std::vector<CVariant>& args, CVariant& result) = 0;
    // The host that receives the events; nullptr stops them.
    virtual void Advise(IControlEvents* sink) = 0;
    // Sets a property: a PARAM of the page's OBJECT element when the control
    // is created, or an assignment in a script. A control without
    // properties has none to set.
    virtual DispStatus PutProperty(std::string_view /*name*/, const CVariant& /*value*/) {
        return DispStatus::UnknownMember;
    }

    // What the control shows in its box on the page: an SVG picture drawn
    // over the whole box, in units of CSS pixels from the box's top left
    // corner (percentages reach the far edges). Empty for a control that
    // shows nothing; a host asks again after every call or assignment.
    virtual std::string BoxPicture() const { return {}; }

    DispStatus InvokeByName(std::string_view name, const std::vector<CVariant>& args,
                            CVariant& result) {
        std::optional<int> id = GetIdOfName(name);
        return id ? Invoke(*id, args, result) : DispStatus::UnknownMember;
    }
};

// The conversion a script's argument undergoes on its way into a method:
// numbers, amounts, dates, booleans and texts into one another. Texts read
// numbers with either "," or "." and dates as dd.mm.yyyy (or yyyy-mm-dd).
// False when the value cannot be converted (a text that is no number, a
// number out of range, a null).
bool ChangeVariantType(const CVariant& in, VarType to, CVariant& out);

// The table behind a control's dispatch interface.
class CDispatchTable {
public:
    using Method = std::function<CVariant(const std::vector<CVariant>& args)>;
    struct Entry {
        int id;
        std::string name;
        std::vector<VarType> params;
        VarType result; // VT_EMPTY for none
        Method method;
    };

    void Add(int id, std::string name, std::vector<VarType> params, VarType result, Method method);
    std::optional<int> IdOfName(std::string_view name) const;
    const Entry* Find(int id) const;
    DispStatus Invoke(int id, const std::vector<CVariant>& args, CVariant& result) const;
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// Case-insensitive comparison of ASCII names.
bool SameAsciiName(std::string_view a, std::string_view b);
