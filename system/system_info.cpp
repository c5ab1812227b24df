/*
 * Formats the memory and processor lines and gathers their numbers: physical memory from the page
 * count and page size sysconf gives, the processor from the text of /proc/cpuinfo, where Field
 * finds a named line and ProcessorOfCpuInfo turns x86 or ARM fields into a type and a level.
 */
#include "system/system_info.h"

#include "store/prompt.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

std::string MemoryLine(uint64_t kilobytes) {
    std::string digits = std::to_string(kilobytes);
    // Only one space goes in: 1234567 becomes "1234 567", while 999 stays as it is.
    if (digits.size() > 3)
        digits.insert(digits.size() - 3, " ");
    return FormatMessage("Доступная физическая память %d Кбайт", {digits});
}

uint64_t PhysicalMemoryKb() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it cannot tell, and the result is then 0.
    if (pages <= 0 || size <= 0)
        return 0;
    // For example, 2000000 pages of 4096 bytes give 8000000 kilobytes.
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(size) / 1024;
}

namespace {

// The number after "name :" on the first line that starts with `name`.
bool Field(const std::string& cpuinfo, const std::string& name, std::string& value) {
    std::istringstream lines(cpuinfo);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(name, 0) != 0)
            continue;
        const size_t colon = line.find(':');
        // Only blanks may stand between the name and the colon, so "cpu family\t: 6" gives "6" but
        // "cpu familyX : 6" is passed over.
        if (colon == std::string::npos || line.find_first_not_of(" \t", name.size()) != colon)
            continue;
        value = line.substr(colon + 1);
        const size_t b = value.find_first_not_of(" \t");
        value = b == std::string::npos ? std::string() : value.substr(b);
        return true;
    }
    return false;
}

} // namespace

CProcessorInfo ProcessorOfCpuInfo(const std::string& cpuinfo) {
    CProcessorInfo cpu;
    std::string value;
    if (Field(cpuinfo, "cpu family", value)) {
        // An x86 processor: the family is the level, and every family from
        // the Pentium on carries the type 586.
        cpu.level = std::atoi(value.c_str());
        // Family 6 gives type 586 with level 6, family 4 gives 486, and 3 or less gives 386.
        cpu.type = cpu.level >= 5 ? 586 : cpu.level == 4 ? 486 : 386;
        return cpu;
    }
    if (Field(cpuinfo, "CPU architecture", value)) {
        // An ARM processor: its architecture version is the level.
        cpu.level = std::atoi(value.c_str());
        // Base 0 reads a hex text such as "0x10" as 16; without this field the type stays 0.
        if (Field(cpuinfo, "CPU implementer", value))
            cpu.type = static_cast<int>(std::strtol(value.c_str(), nullptr, 0));
    }
    return cpu;
}

CProcessorInfo ThisProcessor() {
    std::ifstream in("/proc/cpuinfo");
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be read gives an empty text, and both numbers then stay 0.
    return ProcessorOfCpuInfo(text.str());
}

std::string ProcessorLine(const CProcessorInfo& cpu) {
    return FormatMessage("Процессор %d-%d", {std::to_string(cpu.type), std::to_string(cpu.level)});
}
