# Run by CPack once the package's files are staged: strips the program as debhelper's dh_strip
# does, its symbols and the sections .comment and .note, which name the compiler and nothing
# the program needs.
execute_process(
  COMMAND ${CPACK_TAGSMITH_STRIP} --remove-section=.comment --remove-section=.note
          ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TAGSMITH_PROGRAM}
  COMMAND_ERROR_IS_FATAL ANY)
