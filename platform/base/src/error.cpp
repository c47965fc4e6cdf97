/*
 * Maps automation error numbers to their standard message texts and builds the AutoError
 * exception, which carries a number, a source and a description. errorText finds a number in a
 * constant table sorted by number, using binary search, and falls back to a generic text for
 * numbers the table lacks. The AutoError constructor fills an empty description from that table
 * and keeps a standard-string copy of it. makeError and raise build the same error: makeError
 * returns it and raise throws it.
 */
#include <plat/base/error.h>

#include <algorithm>
#include <array>
#include <utility>

namespace plat {
namespace {

// Pairs an error number with a pointer to its static message; the table is constexpr, so a lookup
// allocates nothing until the text is wrapped in a QString.
struct Entry {
    int32_t number;
    const char* text;
};

// Sorted by number.
constexpr Entry kTexts[] = {
    {3, "Return without GoSub"},
    {5, "Invalid procedure call or argument"},
    {6, "Overflow"},
    {7, "Out of memory"},
    {9, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {11, "Division by zero"},
    {13, "Type mismatch"},
    {14, "Out of string space"},
    {16, "Expression too complex"},
    {17, "Can't perform requested operation"},
    {18, "User interrupt occurred"},
    {20, "Resume without error"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {47, "Too many DLL application clients"},
    {48, "Error in loading DLL"},
    {49, "Bad DLL calling convention"},
    {51, "Internal error"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {75, "Path/File access error"},
    {76, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {92, "For loop not initialized"},
    {93, "Invalid pattern string"},
    {94, "Invalid use of Null"},
    {298, "System DLL could not be loaded"},
    {320, "Can't use character device names in specified file names"},
    {321, "Invalid file format"},
    {322, "Can't create necessary temporary file"},
    {325, "Invalid format in resource file"},
    {326, "Resource with identifier not found"},
    {335, "Could not access system registry"},
    {336, "Component not correctly registered"},
    {337, "Component not found"},
    {338, "Component did not run correctly"},
    {343, "Object not an array"},
    {360, "Object already loaded"},
    {361, "Can't load or unload this object"},
    {363, "Control specified not found"},
    {364, "Object was unloaded"},
    {365, "Unable to unload within this context"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {382, "Set not supported at runtime"},
    {383, "Set not supported (read-only property)"},
    {385, "Need property array index"},
    {387, "Set not permitted"},
    {393, "Get not supported at runtime"},
    {394, "Get not supported (write-only property)"},
    {400, "Form already displayed; can't show modally"},
    {401, "Can't show non-modal form when modal form is displayed"},
    {402, "Must close or hide topmost modal form first"},
    {419, "Permission to use object denied"},
    {422, "Property not found"},
    {423, "Property or method not found"},
    {424, "Object required"},
    {425, "Invalid object use"},
    {429, "ActiveX component can't create object"},
    {430, "Class does not support Automation or does not support expected interface"},
    {432, "File name or class name not found during Automation operation"},
    {438, "Object doesn't support this property or method"},
    {440, "Automation error"},
    {442, "Connection to type library or object library for remote process has been lost"},
    {443, "Automation object does not have a default value"},
    {445, "Object doesn't support this action"},
    {446, "Object doesn't support named arguments"},
    {447, "Object doesn't support current locale setting"},
    {448, "Named argument not found"},
    {449, "Argument not optional"},
    {450, "Wrong number of arguments or invalid property assignment"},
    {451, "Object not a collection"},
    {452, "Invalid ordinal"},
    {453, "Specified DLL function not found"},
    {457, "This key is already associated with an element of this collection"},
    {458, "Variable uses an Automation type not supported in Visual Basic"},
    {459, "Object or class does not support the set of events"},
    {460, "Invalid clipboard format"},
    {461, "Method or data member not found"},
    {462, "The remote server machine does not exist or is unavailable"},
    {463, "Class not registered on local machine"},
    {480, "Can't create AutoRedraw image"},
    {481, "Invalid picture"},
    {482, "Printer error"},
    {483, "Printer driver does not support specified property"},
    {484, "Problem getting printer information from the system. Make sure the printer is set up correctly"},
    {485, "Invalid picture type"},
    {486, "Can't print form image to this type of printer"},
    {520, "Can't empty Clipboard"},
    {521, "Can't open Clipboard"},
    {735, "Can't save file to TEMP"},
    {744, "Search text not found"},
    {746, "Replacements too long"},
};

} // namespace

// lower_bound returns the first entry whose number is not below the requested one, so the table
// must stay in ascending order with unique numbers or lookups miss. Example: 11 lands on {11,
// "Division by zero"} and matches; 12 lands on 13, fails the equality test and gets the generic
// text.
QString errorText(int32_t number) {
    const auto* end = std::end(kTexts);
    const auto* it =
        std::lower_bound(std::begin(kTexts), end, number, [](const Entry& e, int32_t n) { return e.number < n; });
    // Latin-1 conversion matches the table, whose texts are plain ASCII.
    if (it != end && it->number == number) return QString::fromLatin1(it->text);
    // Any number absent from the table, including zero and negative numbers, gets this text.
    return QStringLiteral("Application-defined or object-defined error");
}

// The isEmpty test reads the by-value parameter before it is moved, and the parameter is moved
// only when it is kept. A null description and an empty one both count as empty. Example:
// AutoError(53, src, "") gets the description "File not found".
AutoError::AutoError(int32_t number, QString source, QString description)
    : number_(number), source_(std::move(source)),
      description_(description.isEmpty() ? errorText(number) : std::move(description)) {
    // Set in the body because it depends on the description_ chosen above; it holds a UTF-8
    // std::string copy that lives as long as the error object.
    what_ = description_.toStdString();
}

// Returns the error without throwing, for callers that store it or pass it on.
AutoError makeError(int32_t number, const QString& source, const QString& description) {
    return AutoError(number, source, description);
}

// Never returns normally; the [[noreturn]] helpers in the variant code rely on this.
void raise(int32_t number, const QString& source, const QString& description) {
    throw AutoError(number, source, description);
}

} // namespace plat
