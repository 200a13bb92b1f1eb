# Install step of the manual page (docs/CMakeLists.txt): names the data
# folder under this install's prefix, compresses the page and installs it.
if(IS_ABSOLUTE "${TRELVANE_INSTALL_DATADIR}")
  set(datadir "${TRELVANE_INSTALL_DATADIR}")
else()
  set(datadir "${CMAKE_INSTALL_PREFIX}/${TRELVANE_INSTALL_DATADIR}")
endif()
file(READ "${TRELVANE_MAN_SOURCE}" page)
string(REPLACE "@TRELVANE_MAN_DATADIR@" "${datadir}" page "${page}")
# One stage per destination: a test's install and a package build may run at once.
string(MD5 dest "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(stage "${TRELVANE_MAN_STAGE}/${dest}")
file(MAKE_DIRECTORY "${stage}")
file(WRITE "${stage}/trelvane.6" "${page}")
execute_process(COMMAND "${GZIP}" -9nf "${stage}/trelvane.6" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Could not compress the manual page")
endif()
file(INSTALL "${stage}/trelvane.6.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${TRELVANE_INSTALL_MANDIR}/man6")
