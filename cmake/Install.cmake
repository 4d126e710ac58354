# The program finds its data at ../share/polyglossarium, so an installation can be moved as a whole.

set(application org.polyglossarium.Polyglossarium)

install(TARGETS polyglossarium DESTINATION bin)
install(DIRECTORY resources DESTINATION share/polyglossarium)
# The pivot languages' senses without our tables are read by the build alone.
install(DIRECTORY "${PG_SHARE_DIR}/" DESTINATION share/polyglossarium REGEX "/polyglossarium/resources$" EXCLUDE
    REGEX "/untabled[.]tsv$" EXCLUDE)
install(FILES packaging/${application}.desktop DESTINATION share/applications)
install(FILES resources/images/AppIcon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${application}.svg)
