# The legal documents, typeset at build time by tools/legal_documents, each with the link
# sidecar that the document viewer draws its link areas from (cmake/pdf_link_sidecar.cmake),
# embedded at ":/assets/docs/".
find_program(KELVARA_QPDF qpdf REQUIRED)
set(_docs ${CMAKE_BINARY_DIR}/docs)
set(_names terms_of_use confidentiality)
set(_pdfs)
set(_outputs)
foreach(_name IN LISTS _names)
  list(APPEND _pdfs ${_docs}/${_name}.pdf)
endforeach()
add_custom_command(OUTPUT ${_pdfs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_docs}
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
    $<TARGET_FILE:kelvara_legal_documents> ${_docs}
  DEPENDS kelvara_legal_documents
  COMMENT "Typesetting the legal documents")
foreach(_name IN LISTS _names)
  add_custom_command(OUTPUT ${_docs}/${_name}.links.json
    COMMAND ${CMAKE_COMMAND} -DQPDF=${KELVARA_QPDF} -DPDF=${_docs}/${_name}.pdf
      -DOUTPUT=${_docs}/${_name}.links.json -P ${PROJECT_SOURCE_DIR}/cmake/pdf_link_sidecar.cmake
    DEPENDS ${_docs}/${_name}.pdf ${PROJECT_SOURCE_DIR}/cmake/pdf_link_sidecar.cmake)
  list(APPEND _outputs ${_docs}/${_name}.pdf ${_docs}/${_name}.links.json)
endforeach()
qt_add_resources(kelvara_ui_kit legal_documents PREFIX /assets/docs BASE ${_docs}
  FILES ${_outputs})
