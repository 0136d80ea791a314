# The Debian package ("make deb"): the installed tree under /usr, the shared
# libraries' packages found by dpkg-shlibdeps, the Qt platform plugins the
# windows need, xdg-open to hand prints to the word processor, and LibreOffice
# recommended as that word processor.
set(FATTURE_MANUTENTORE "Fatture <fatture@example.org>"
    CACHE STRING "Maintainer of the Debian package (name <e-mail>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fatture)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${FATTURE_MANUTENTORE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FATTURE_MANUTENTORE})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, xdg-utils")
# libzip is loaded when a backup is made, not linked: dpkg-shlibdeps does not
# see it, so its package is named here.
get_filename_component(fileLibzip ${FATTURE_FILE_LIBZIP} REALPATH)
execute_process(COMMAND dpkg-query -S ${fileLibzip} OUTPUT_VARIABLE pacchettoLibzip ERROR_QUIET)
if(pacchettoLibzip MATCHES "^([^:, ]+)")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${CMAKE_MATCH_1}")
else()
    message(WARNING "Package of ${fileLibzip} not found: the .deb will not depend on libzip")
endif()
# The letterhead fonts (Arial, Times New Roman, ...) show through these on screen.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer, fonts-liberation, fonts-dejavu")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fee documents of an engineer's or architect's office")
# The synopsis is the summary above; CPack indents these lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Fatture issues and keeps the fee documents of a self-employed Italian
engineer or architect: invoices, credit notes and pro-forma invoices with the
INPS and L. 6/81 contributions, VAT, withholding tax, the VAT-exempt and
flat-rate cases and the fee computed back from the total. It keeps the
year's numbered document list with month and quarter totals, prints through
RTF files opened in the word processor, customer and supplier archives with
an Italian fiscal code generator, the purchases register with depreciation
and an income tax estimate. The interface is in Italian; the data files are
compatible with the older Windows program it replaces.

The package also holds fatture-cli, the same logic on the command line, and
an example archive to look around before creating one's own user.")
include(CPack)
