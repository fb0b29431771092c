# Writes CHANGELOG.md as the package's changelog.gz in Debian's format.
#   cmake -DCHANGELOG=CHANGELOG.md -DVERSION=V -DPACKAGE=NAME -DMAINTAINER="NAME <MAIL>"
#         -DGZIP=gzip -DOUTPUT=changelog.gz -P DebianChangelog.cmake
include(${CMAKE_CURRENT_LIST_DIR}/Changelog.cmake)

changelog_read("${CHANGELOG}" "${VERSION}" log)
set(text "")
foreach(v IN LISTS log_VERSIONS)
    string(APPEND text "${PACKAGE} (${v}) unstable; urgency=medium\n\n")
    foreach(item IN LISTS log_ITEMS_${v})
        changelog_wrap(lines "${item}" 79 "  * " "    ")
        string(APPEND text "${lines}\n")
    endforeach()
    changelog_rfc2822(date "${log_DATE_${v}}")
    string(APPEND text "\n -- ${MAINTAINER}  ${date}\n\n")
endforeach()
string(REGEX REPLACE "\n\n$" "\n" text "${text}")

# gzip -n keeps name and time out of the header, so the same changelog gives
# the same bytes.
string(REGEX REPLACE "\\.gz$" "" plain "${OUTPUT}")
file(WRITE "${plain}" "${text}")
set(INPUT "${plain}")
include("${CMAKE_CURRENT_LIST_DIR}/GzipFile.cmake")
