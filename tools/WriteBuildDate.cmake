# cmake -DOUT=<file> -P WriteBuildDate.cmake: writes the current UTC date and time as one line
# (SOURCE_DATE_EPOCH, when set, stands for the current time). The file is left alone when the
# line is already there.
string(TIMESTAMP now "%Y-%m-%d %H:%M UTC" UTC)
set(line "${now}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
  if(old STREQUAL line)
    return()
  endif()
endif()
file(WRITE "${OUT}" "${line}")
