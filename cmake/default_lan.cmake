if(NOT EXISTS "${OUT}")
  file(WRITE "${OUT}" "FR\n")
endif()
