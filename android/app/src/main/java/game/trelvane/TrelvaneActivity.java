package game.trelvane;

import org.libsdl.app.SDLActivity;

/** SDL's activity, loading the game's libmain.so after SDL's own libraries. */
public class TrelvaneActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
