// What the program tells about the machine: the physical memory line of the
// "О программе" dialog and the processor line of Ctrl+Alt+P.
#pragma once

#include <cstdint>
#include <string>

// "Доступная физическая память %d Кбайт" with one space before the last
// three digits of the number.
std::string MemoryLine(uint64_t kilobytes);
// The machine's total physical memory in kilobytes.
uint64_t PhysicalMemoryKb();

// The processor as the type and level the message "Процессор %d-%d" shows:
// the type in the old numbering (386, 486, 586 for the Pentium and every x86
// since) and the level as the processor family.
struct CProcessorInfo {
    int type = 0;
    int level = 0;
};
// From the text of /proc/cpuinfo.
CProcessorInfo ProcessorOfCpuInfo(const std::string& cpuinfo);
CProcessorInfo ThisProcessor();
std::string ProcessorLine(const CProcessorInfo& cpu);
