/*
 * The FreeType modules the web page registers: the game draws one TrueType
 * font through SDL_ttf (blended, so the smooth renderer), and the
 * auto-hinter stays so that its glyphs come out as the desktop build draws
 * them. scripts/web.sh puts this file before FreeType's own in the build
 * tree; the drivers left out are not linked into the page.
 */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )

/* EOF */
