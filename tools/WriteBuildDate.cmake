# cmake -DOUT=<file> -P WriteBuildDate.cmake: writes the current UTC date and time as one line.
string(TIMESTAMP now "%Y-%m-%d %H:%M UTC" UTC)
file(WRITE "${OUT}" "${now}\n")
